/*
 * These tests drive the authorization of payroll concept changes with no real session, server or
 * dialog behind it. A scripted session replaces the callbacks of the module, and the fixture adds
 * small in-memory data sets and a dialog that records what it is asked. A call then runs from the
 * dialog to the scripted login, the right check and the approval, and the tests compare the
 * recorded traffic, boxes and beeps. The scripts are read when a callback runs, so a test sets
 * them before the call it checks and clears the recorders between cases.
 */
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/os_utils.h"
#include "foundation/silent_abort.h"
#include "foundation/tests/vcds_test_dialogs.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <deque>
#include <vector>

namespace cardo {

// The beep handler is installed as the address of a free function and has no object to count in,
// so the count lives at file scope. SetUp zeroes it, and the tests that check beeps case by case
// zero it again for each case.
static int g_autorizacionBeeps = 0;

static void autorizacionCuentaBeep()
{
    ++g_autorizacionBeeps;
}

// A session as the authorization sees it: each login answers the next scripted reply and, like
// the real session, keeps the checked user as the authorizer on any reply that proves the
// password; the right test answers from a set of users.
struct AutorizacionSesionGuion
{
    // Replies are consumed from the front, one per login. Once the queue is empty, every further
    // login answers lrNotFound.
    std::deque<LogReply> respuestas;
    // The user that a proven password leaves as authorizer. It differs from usuarioLogeado (3), so
    // a result of 7 or 3 tells which path supplied the authorizer.
    int usuarioChecado = 7;
    int intentos = 0;
    bool loginAD = false;
    int usuarioLogeado = 3;
    std::vector<int> conDerecho;
    VelaParams respuestaAprobar;
    bool confirmaSi = true;

    // Holds 0 while there is no authorizer. Both the login callback and the module, through
    // setUsuarioConcepto, write it.
    int usuarioConcepto = 0;
    int logins = 0;
    int preguntasDerecho = 0;
    QStringList confirmaciones;
    std::vector<VelaParams> aprobaciones;

    // The callbacks capture this object and read its fields at call time, so a test can change the
    // script after installing it. The object must stay in place for as long as the module may call
    // them.
    void instala(AutorizacionConceptos &a)
    {
        SesionAutorizacionConceptos &s = a.sesion;
        s.baseDatosPrueba = [] { return false; };
        s.loginAD = [this] { return loginAD; };
        s.usuario = [this] { return usuarioLogeado; };
        s.login = [this](const QString &, const QString &) {
            ++logins;
            const LogReply r = respuestas.empty() ? LogReply::lrNotFound : respuestas.front();
            if (!respuestas.empty()) {
                respuestas.pop_front();
            }
            // A password that must be changed or has expired is still a correct password, so the
            // user is kept here too. This lets loginOutcomes prove that the module itself goes
            // back to 0 when it refuses such a login.
            if (r == LogReply::lrOK || r == LogReply::lrChangePassword || r == LogReply::lrExpiredPassword) {
                usuarioConcepto = usuarioChecado;
            }
            return r;
        };
        s.usuarioConcepto = [this] { return usuarioConcepto; };
        s.setUsuarioConcepto = [this](int u) { usuarioConcepto = u; };
        s.passwordIntentos = [this] { return intentos; };
        s.derechoUsuario = [this](const VelaParams &p) {
            ++preguntasDerecho;
            // The request must carry US_CODIGO. The answer depends on that user alone, so asking
            // about the wrong user shows up as a missing right.
            const int u = p.at(p.indexOf(QStringLiteral("US_CODIGO"))).value.toInt();
            VelaParams r;
            r.addInteger(QStringLiteral("ErrorCount"), 0);
            r.addBoolean(QStringLiteral("TieneDerecho"),
                         std::find(conDerecho.begin(), conDerecho.end(), u) != conDerecho.end());
            return r;
        };
        s.aprobar = [this](const VelaParams &p) {
            // The parameters are stored as a copy, so a test can inspect them after the call has
            // returned.
            aprobaciones.push_back(p);
            return respuestaAprobar;
        };
        s.confirma = [this](const QString &caption, const QString &mensaje) {
            confirmaciones << caption + QLatin1Char('|') + mensaje;
            return confirmaSi;
        };
    }
};

// The module with its version data sets read from a small fixture: version 4 of concept 10.
class AutorizacionConceptosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_autorizacionBeeps = 0;
        instalaManejadorAviso(&autorizacionCuentaBeep);
        sesion.instala(autorizacionConceptos(dm));
        // The version row is built when the data set asks for its data. Its values 4 and 10 are
        // the ones that the dialog requests and the approvals are later checked against.
        dm.cdsConceptosVersion().alAdquirirDatos = [](VelaClientDataSet &d) {
            d.init();
            d.addIntegerField(QStringLiteral("CO_NUMERO"));
            d.addIntegerField(QStringLiteral("KC_VERSION"));
            d.addStringField(QStringLiteral("AUTORIZADO"), 1);
            d.createTempDataset();
            d.append();
            d.field(QStringLiteral("CO_NUMERO")).setAsInteger(10);
            d.field(QStringLiteral("KC_VERSION")).setAsInteger(4);
            d.field(QStringLiteral("AUTORIZADO")).setAsString(QStringLiteral("N"));
            d.post();
        };
        // The version list gets its column but no rows.
        dm.cdsListadoConceptosVersion().alAdquirirDatos = [](VelaClientDataSet &d) {
            d.init();
            d.addIntegerField(QStringLiteral("KC_VERSION"));
            d.createTempDataset();
        };
        autorizacionConceptos(dm).dialogoProduccion = [this](const PeticionAutorizacionConcepto &p) {
            peticiones.push_back(p);
            RespuestaAutorizacionConcepto r;
            // The request is already stored, so its size is the 1-based number of this dialog.
            // With cancelaEn at 2, the first dialog gives 1 < 2 and is accepted, the second gives
            // 2 < 2 and is cancelled, and so is any later one until peticiones is cleared.
            r.aceptado = !cancelaEn.has_value() || int(peticiones.size()) < *cancelaEn;
            // The scripted login ignores both name and password, so fixed values are enough and
            // the queued reply decides the outcome.
            r.usuario = QStringLiteral("AUTORIZA");
            r.clave = QStringLiteral("clave");
            return r;
        };
    }
    // The handler is process-wide state, so it is removed to keep it from counting during tests
    // outside this fixture.
    void TearDown() override { instalaManejadorAviso(nullptr); }

    bool autoriza() { return autorizarConcepto(dm, TipoDialogoAutorizacion::Produccion); }

    DmCatalogos dm{ContextoCatalogos{}};
    AutorizacionSesionGuion sesion;
    VcdsTestDialogs boxes;
    std::vector<PeticionAutorizacionConcepto> peticiones;
    std::optional<int> cancelaEn; // the dialog of this number (1-based) is cancelled
};

// Builds the text under which an error box is recorded, "error|caption|text". The literals hold
// accented letters and are decoded as UTF-8 to compare equal.
static QString autorizacionBox(const char *caption, const char *texto)
{
    return QStringLiteral("error|") + QString::fromUtf8(caption) + QLatin1Char('|') +
           QString::fromUtf8(texto);
}

// Each login reply: whether it authorizes, the box it shows (or the beep), and whether another
// attempt is offered. A password to be changed or expired is refused with its own box.
TEST_F(AutorizacionConceptosTest, eachReplyAnswersWithItsBoxAndAttempt)
{
    // A null caption means that no box may appear; such a reply must beep once, unless it is
    // accepted.
    const struct
    {
        LogReply respuesta;
        bool acepta;
        const char *caption;
        const char *texto;
        bool otroIntento;
    } casos[] = {
        {LogReply::lrOK, true, nullptr, nullptr, true},
        {LogReply::lrChangePassword, false, "¡ Cambio De Clave Pendiente !",
         "Debe Cambiar Su Clave De Acceso Antes De Autorizar Cambios", false},
        {LogReply::lrExpiredPassword, false, "¡ Clave Vencida !",
         "Su Clave De Acceso Ha Vencido; Cámbiela Antes De Autorizar Cambios", false},
        {LogReply::lrLoggedIn, false, "¡ Usuario Ya Entró Al Sistema !",
         "Ya Hay Otro Usuario Con Esta Clave En El Sistema", false},
        {LogReply::lrLockedOut, false, "¡ Usuario Bloqueado !",
         "El Administrador Ha Bloqueado Su Acceso Al Sistema", false},
        {LogReply::lrInactiveBlock, false, "¡ Usuario Bloqueado !",
         "Usuario Ha Sido Bloqueado Por No Entrar Al Sistema Durante Mucho Tiempo", false},
        {LogReply::lrSystemBlock, false, "¡ Sistema Bloqueado !",
         "El Administrador Ha Bloqueado el Acceso Al Sistema", false},
        {LogReply::lrUserInactive, false, "¡ Usuario Desactivado !",
         "El Administrador Ha Desactivado el Acceso Al Sistema", false},
        {LogReply::lrNoDerechoAutizarConcepto, false, "Autorizar configuración de concepto",
         "No se cuenta con derecho de acceso para Autorizar el cambio en el concepto de nómina.", true},
        {LogReply::lrNotFound, false, nullptr, nullptr, true},
        {LogReply::lrAccessDenied, false, nullptr, nullptr, true},
        {LogReply::lrFailure, false, nullptr, nullptr, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.respuesta));
        boxes.shown.clear();
        g_autorizacionBeeps = 0;
        // Starts as true, so a false afterwards can only have been written by the call.
        bool otroIntento = true;
        EXPECT_EQ(mostrarMensajeReply(c.respuesta, otroIntento), c.acepta);
        EXPECT_EQ(otroIntento, c.otroIntento);
        if (c.caption != nullptr) {
            EXPECT_EQ(boxes.shown, QStringList{autorizacionBox(c.caption, c.texto)});
            EXPECT_EQ(g_autorizacionBeeps, 0);
        } else {
            EXPECT_TRUE(boxes.shown.isEmpty());
            EXPECT_EQ(g_autorizacionBeeps, c.acepta ? 0 : 1);
        }
    }
}

// A concept row loaded from the server, then edited: whether the note alone changed decides
// whether an authorization is needed. A cleared value counts as a change, the document's content
// does not, and every valued field of a new row does.
TEST_F(AutorizacionConceptosTest, onlyTheNoteChangedNeedsNoAuthorization)
{
    // A null nota or descripcion leaves that field untouched, and soloNota is the expected answer.
    const struct
    {
        const char *caso;
        bool nuevo;
        const char *nota;
        const char *descripcion;
        bool borraFormula;
        bool cambiaDocumento;
        bool soloNota;
    } casos[] = {
        {"nota sola", false, "Otra nota", nullptr, false, false, true},
        {"nota y descripción", false, "Otra nota", "Sueldo base", false, false, false},
        {"descripción sola", false, nullptr, "Sueldo base", false, false, false},
        {"nota y fórmula borrada", false, "Otra nota", nullptr, true, false, false},
        {"nota y documento", false, "Otra nota", nullptr, false, true, true},
        {"renglón nuevo", true, "Nota", nullptr, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        VelaClientDataSet ds;
        ds.init();
        ds.addIntegerField(QStringLiteral("CO_NUMERO"));
        ds.addStringField(QStringLiteral("CO_DESCRIP"), 30);
        ds.addStringField(QStringLiteral("CO_FORMULA"), 255);
        ds.addStringField(QStringLiteral("CO_NOTA"), 255);
        ds.addBlobField(QStringLiteral("CO_D_BLOB"), 0);
        ds.createTempDataset();
        if (c.nuevo) {
            // The new row stays unposted and has no earlier values to compare with, so its number
            // alone already counts as a change besides the note.
            ds.append();
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(11);
        } else {
            ds.append();
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(1);
            ds.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Sueldo"));
            ds.field(QStringLiteral("CO_FORMULA")).setAsString(QStringLiteral("SALARIO * DIAS"));
            ds.field(QStringLiteral("CO_NOTA")).setAsString(QStringLiteral("Nota"));
            ds.post();
            // Merging the log makes the posted values the baseline. After edit, only what the case
            // sets below differs from it.
            ds.mergeChangeLog();
            ds.edit();
        }
        if (c.nota != nullptr) {
            ds.field(QStringLiteral("CO_NOTA")).setAsString(QString::fromUtf8(c.nota));
        }
        if (c.descripcion != nullptr) {
            ds.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(c.descripcion));
        }
        if (c.borraFormula) {
            ds.field(QStringLiteral("CO_FORMULA")).clear();
        }
        if (c.cambiaDocumento) {
            ds.field(QStringLiteral("CO_D_BLOB")).setAsBytes(QByteArray("PDF"));
        }
        EXPECT_EQ(soloCambioUnCampoAutorizacionConcepto(dm, QStringLiteral("CO_NOTA"), ds), c.soloNota);
        // The check also leaves its answer, inverted, in the module's flag.
        EXPECT_EQ(autorizacionConceptos(dm).autorizarConceptoProduccion, !c.soloNota);

        // The gate of the save in a production database asks for the login exactly then.
        peticiones.clear();
        // Cancelling the first dialog makes a needed authorization end at once in SilentAbort. The
        // requests are cleared beforehand because dialogs are numbered from their count.
        cancelaEn = 1;
        if (c.soloNota) {
            EXPECT_NO_THROW(autorizaConceptoValidacion(dm, ds));
            EXPECT_TRUE(peticiones.empty());
        } else {
            EXPECT_THROW(autorizaConceptoValidacion(dm, ds), SilentAbort);
            EXPECT_EQ(peticiones.size(), 1u);
        }
    }
}

// In a test database, or while concepts are imported or exported, a save asks nothing.
TEST_F(AutorizacionConceptosTest, testDatabaseAndImportsAskNothing)
{
    VelaClientDataSet ds;
    ds.init();
    ds.addIntegerField(QStringLiteral("CO_NUMERO"));
    ds.addStringField(QStringLiteral("CO_DESCRIP"), 30);
    ds.createTempDataset();
    // A new row with more than a note would normally need authorization, so the silence below
    // comes from the two switches.
    ds.append();
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(20);
    ds.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Vales de despensa"));
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    a.sesion.baseDatosPrueba = [] { return true; };
    EXPECT_NO_THROW(autorizaConceptoValidacion(dm, ds));
    // Back to a production database, so that the second check rests on exportarConcepto alone.
    a.sesion.baseDatosPrueba = [] { return false; };
    a.exportarConcepto = true;
    EXPECT_NO_THROW(autorizaConceptoValidacion(dm, ds));
    EXPECT_TRUE(peticiones.empty());
}

// Wrong passwords end the loop after the allowed attempts (three when the session says 0); each
// dialog is told its number and the previous reply, and nobody is left to approve with.
TEST_F(AutorizacionConceptosTest, wrongPasswordsEndAfterTheAllowedAttempts)
{
    for (const int intentos : {0, 3, 2}) {
        SCOPED_TRACE(intentos);
        peticiones.clear();
        g_autorizacionBeeps = 0;
        sesion.intentos = intentos;
        // Five replies are more than any limit tried here, so the attempt limit ends the loop.
        // Assigning also drops those left by the previous pass, such as two after three attempts.
        sesion.respuestas.assign(5, LogReply::lrNotFound);
        EXPECT_FALSE(autoriza());
        const std::size_t esperados = intentos == 0 ? 3 : std::size_t(intentos);
        // Stops the test here on a mismatch, since the lines below index into the vector.
        ASSERT_EQ(peticiones.size(), esperados);
        // The first dialog has no earlier login, and it is told lrNotFound as well.
        EXPECT_EQ(peticiones[0].respuestaAnterior, LogReply::lrNotFound);
        EXPECT_EQ(peticiones.back().intento, int(esperados));
        EXPECT_EQ(peticiones.back().respuestaAnterior, LogReply::lrNotFound);
        EXPECT_EQ(peticiones.back().version, 4);
        EXPECT_EQ(peticiones.back().caption, QStringLiteral("Autorizar configuración de concepto"));
        EXPECT_EQ(g_autorizacionBeeps, int(esperados));
        EXPECT_EQ(sesion.usuarioConcepto, 0);
    }
}

// The outcomes of one login: accepted with the right; accepted without it (the box, and another
// attempt); cancelled; a password to be changed (refused, nobody kept as authorizer).
TEST_F(AutorizacionConceptosTest, loginOutcomes)
{
    // In "sin derecho, luego cancela", lrOK sets the authorizer to 7, the empty set denies the
    // right and the box appears. The second dialog is then cancelled, which gives two dialogs, one
    // login and authorizer 0.
    const struct
    {
        const char *caso;
        std::vector<LogReply> respuestas;
        std::vector<int> conDerecho;
        std::optional<int> cancelaEn;
        bool resultado;
        std::size_t dialogos;
        int autorizador;
        int logins;
        QStringList boxes;
    } casos[] = {
        {"aceptado", {LogReply::lrOK}, {7}, std::nullopt, true, 1, 7, 1, {}},
        {"sin derecho, luego cancela",
         {LogReply::lrOK},
         {},
         2,
         false,
         2,
         0,
         1,
         {autorizacionBox(
             "Autorizar configuración de concepto",
             "No se cuenta con derecho de acceso para Autorizar el cambio en el concepto de nómina.")}},
        {"cancela", {}, {7}, 1, false, 1, 0, 0, {}},
        {"clave por cambiar",
         {LogReply::lrChangePassword},
         {7},
         std::nullopt,
         false,
         1,
         0,
         1,
         {autorizacionBox("¡ Cambio De Clave Pendiente !",
                          "Debe Cambiar Su Clave De Acceso Antes De Autorizar Cambios")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        peticiones.clear();
        boxes.shown.clear();
        sesion.respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        sesion.conDerecho = c.conDerecho;
        sesion.logins = 0;
        cancelaEn = c.cancelaEn;
        EXPECT_EQ(autoriza(), c.resultado);
        EXPECT_EQ(peticiones.size(), c.dialogos);
        // The authorizer is not reset between cases. The first leaves 7, so the 0 expected after
        // the second shows that the call cleared it.
        EXPECT_EQ(sesion.usuarioConcepto, c.autorizador);
        EXPECT_EQ(sesion.logins, c.logins);
        EXPECT_EQ(boxes.shown, c.boxes);
    }
}

// A user who entered through Active Directory is asked only to confirm, and only with the right.
TEST_F(AutorizacionConceptosTest, activeDirectoryUserConfirmsOnce)
{
    sesion.loginAD = true;
    // The right is looked up for the logged-in user, 3, as no login takes place on this path.
    sesion.conDerecho = {3};
    sesion.confirmaSi = true;
    EXPECT_TRUE(autoriza());
    EXPECT_EQ(sesion.usuarioConcepto, 3);
    EXPECT_EQ(
        sesion.confirmaciones,
        QStringList{QStringLiteral("Autorizar configuración de concepto|¿Desea autorizar los cambios?")});

    // The authorizer is still 3 from the accepted call, so declining has to clear it.
    sesion.confirmaSi = false;
    EXPECT_FALSE(autoriza());
    EXPECT_EQ(sesion.usuarioConcepto, 0);

    sesion.conDerecho.clear();
    sesion.confirmaciones.clear();
    EXPECT_FALSE(autoriza());
    // The right is checked before the question, so a user without it is never asked to confirm.
    EXPECT_TRUE(sesion.confirmaciones.isEmpty());
    EXPECT_EQ(
        boxes.shown.back(),
        autorizacionBox("Autorizar configuración de concepto",
                        "No se cuenta con los derechos suficientes para autorizar cambios a conceptos"));
    EXPECT_TRUE(peticiones.empty());
    EXPECT_EQ(sesion.logins, 0);
}

// The approval names the current version and the authorizer; without an authorizer nothing is
// sent; the imported approval carries its user and date; a refusal of the server is shown.
TEST_F(AutorizacionConceptosTest, approvalSendsTheVersionAndItsAuthorizer)
{
    actualizarDatosVersionConcepto(dm);
    // The authorizer is still 0 here, so no approval may be sent.
    autorizarConceptoUsuario(dm);
    EXPECT_TRUE(sesion.aprobaciones.empty());

    sesion.usuarioConcepto = 7;
    sesion.respuestaAprobar.addInteger(QStringLiteral("ErrorCount"), 0);
    autorizarConceptoUsuario(dm);
    ASSERT_EQ(sesion.aprobaciones.size(), 1u);
    // This reference, which entero also uses, points into the vector. The next approval appends to
    // it and may move its elements, so neither may be used after that call.
    const VelaParams &p = sesion.aprobaciones[0];
    const auto entero = [&p](const char *n) { return p.at(p.indexOf(QLatin1String(n))).value.toInt(); };
    EXPECT_EQ(entero("KC_VERSION"), 4);
    EXPECT_EQ(entero("CO_NUMERO"), 10);
    EXPECT_EQ(entero("USAUTORIZA"), 7);
    // An index of -1 means the parameter is absent: an ordinary approval does not mark itself as
    // an import.
    EXPECT_EQ(p.indexOf(QStringLiteral("IMPORTACION")), -1);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Starts from an empty reply so that the earlier ErrorCount of 0 is not left beside the new 1.
    sesion.respuestaAprobar = VelaParams();
    sesion.respuestaAprobar.addInteger(QStringLiteral("ErrorCount"), 1);
    sesion.respuestaAprobar.addString(QStringLiteral("MensajeError"), QStringLiteral("No se aprobó"));
    const DateTime fecha = DateTime::fromQDate(QDate(2026, 11, 30));
    autorizarConceptoUsuarioImportacion(dm, 12, fecha);
    ASSERT_EQ(sesion.aprobaciones.size(), 2u);
    const VelaParams &i = sesion.aprobaciones[1];
    // The user passed in, 12, is sent although the session still holds 7 as authorizer.
    EXPECT_EQ(i.at(i.indexOf(QStringLiteral("USAUTORIZA"))).value.toInt(), 12);
    EXPECT_TRUE(i.at(i.indexOf(QStringLiteral("IMPORTACION"))).value.toBool());
    EXPECT_EQ(i.at(i.indexOf(QStringLiteral("FEC_AUTORI"))).value.toDateTime(), fecha);
    EXPECT_EQ(boxes.shown,
              QStringList{QStringLiteral("error|Autorizar configuración de concepto|No se aprobó")});
}

} // namespace cardo
