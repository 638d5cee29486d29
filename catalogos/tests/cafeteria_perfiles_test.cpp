/*
 * Exercises the catalog screens and edit dialogs for cafeteria rules, inviters, profiles, the
 * training matrix and competencies, then reads the demo company's tables with SQL to see what was
 * stored. The fixture installs the edit dialogs, opens screens with abre, runs a dialog with
 * conDialogo and answers rights from the set sinDerecho, which tests change while screens are
 * open. Answers to modal dialogs and message boxes must be queued before the action that opens
 * them, because that action blocks until they close. Two tests at the start check plain text
 * functions without the fixture.
 */
#include "catalogos/capacitacion.h"

#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "catalogos/perfiles.h"
#include "catalogos/widgets/ediciones_organizacion.h"
#include "catalogos/widgets/edit_cat_invitadores.h"
#include "catalogos/widgets/edit_cat_reglas.h"
#include "catalogos/widgets/edit_matriz.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/pantallas_competencias.h"
#include "catalogos/widgets/pantallas_perfiles.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/dm_tablas.h"
#include "tablas/tests/tablas_test_support.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_key_lookup.h"
#include "session/derechos_acceso.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/memo_tabla.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <set>
#include <tuple>

namespace cardo {

// The apostrophe is doubled so the code stays a single SQL literal: O'HARA gives 'O''HARA'. The
// blanks at both ends are part of the result, and an empty code still compares with '' and does
// not turn into an empty filter.
TEST(FiltroPorCodigo, doblaLosApostrofos)
{
    const struct
    {
        const char *campo;
        const char *codigo;
        const char *filtro;
    } casos[] = {
        {"TB_CODIGO", "TEC", " TB_CODIGO = 'TEC' "},
        {"CP_CODIGO", "O'HARA", " CP_CODIGO = 'O''HARA' "},
        {"CP_CODIGO", "", " CP_CODIGO = '' "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(filtroPorCodigo(c.campo, QString::fromUtf8(c.codigo)), QString::fromUtf8(c.filtro));
    }
}

// The number is handled as text: outer blanks go first, then leading zeros, so "  0045 " gives
// "45" and "00A1" gives "A1". Zeros alone keep one, "0000" giving "0", while an empty text stays
// empty. Inner and final zeros are kept, as in "1020".
TEST(NumeroTarjeta, quitaCerosSinPerderLaTarjeta)
{
    const struct
    {
        const char *tecleado;
        const char *guardado;
    } casos[] = {{"000123", "123"}, {"  0045 ", "45"}, {"0000", "0"}, {"0", "0"},
                 {"", ""},          {"1020", "1020"},  {"00A1", "A1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(EditCatInvitadores::numeroTarjeta(QString::fromLatin1(c.tecleado)),
                  QString::fromLatin1(c.guardado));
    }
}

// A stand-in for the biometric terminals that records what the dialog asks.
class BiometricoFalso final : public BiometricoInvitador
{
public:
    // No groups here, so the dialog has to open with a null lookup; the test against the server
    // covers the real groups.
    VelaLookupDataSet *gruposTerminales() override { return nullptr; }
    // The identifier an assignment must store. It differs from the stored 9, so the two cannot be
    // confused in the checks.
    int obtenMaxIdBio() override { return 41; }
    // Answers the same count for anyone and records the question as employee/identifier/inviter,
    // for example "1/9/1".
    int cantidadHuellas(int empleado, int idBio, int invitador) override
    {
        consultas.append(QStringLiteral("%1/%2/%3").arg(empleado).arg(idBio).arg(invitador));
        return huellas;
    }
    // Records the inviter and drops the count to zero, so a dialog that counts again after
    // deleting shows "0".
    void eliminaHuellas(int invitador) override
    {
        eliminados.append(invitador);
        huellas = 0;
    }
    // Folder and file name together give the temporary file that the dialog removes along with the
    // fingerprints.
    QString carpetaTemporal() override { return carpeta; }
    QString archivoTemporal() override { return QStringLiteral("huellas.tmp"); }

    // The count the dialog shows. It starts at 3, an enrolment makes it 4 and a deletion 0, so the
    // text on screen tells which step it was read after.
    int huellas = 3;
    QStringList consultas;
    QList<int> eliminados;
    QString carpeta;
};

// Owns the opened screens and the denied rights. A right is granted unless its {index, bit} pair
// is in sinDerecho, so a test lists just what it takes away.
class CafeteriaPerfilesTest : public TablasEndToEndTest
{
protected:
    // The base goes first: catalogos must exist before it is dereferenced to install the dialogs.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        // The set is looked up at the time of the question, so changing sinDerecho affects dialogs
        // and screens that are already open. With {246, 2048} in it, that one bit is refused and
        // the other bits of 246 stay granted.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return sinDerecho.count({indice, bit}) == 0;
        };
    }
    // Undoes SetUp in reverse: screens first, because they were created on *catalogos, then the
    // installed dialogs, and the base last.
    void TearDown() override
    {
        // All the screens are disconnected before the first one is destroyed.
        for (auto &p : pantallas) {
            p->doDisconnect();
        }
        pantallas.clear();
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }
    // Creates the screen from its class name, connects it and shows it. The fixture keeps
    // ownership, so the returned reference is valid until TearDown.
    template <typename T> T &abre(const char *clase)
    {
        pantallas.emplace_back(creaPantallaCatalogo(*catalogos, QString::fromLatin1(clase), nullptr));
        auto *p = dynamic_cast<T *>(pantallas.back().get());
        EXPECT_NE(p, nullptr) << clase;
        EXPECT_TRUE(p->doConnect());
        p->resize(900, 500);
        p->show();
        return *p;
    }
    // Queues pasos as the answer to the edit dialog, opens that dialog for the dataset and makes
    // sure it closes afterwards. The dialog works on the dataset's current record, so the caller
    // locates or appends first.
    void conDialogo(const char *dataSet, const std::function<void(QDialog &)> &pasos)
    {
        ModalScript abre;
        abre.answer([&](QDialog &d) {
            pasos(d);
            DialogScript salir;
            salir.answer(mrYes);
            // pasos may leave the dialog open and its record in edit. One press of Cancel can be
            // spent on the pending changes, hence a second try, and the queued Yes serves a
            // question on the way. If pasos closed the dialog, the loop does nothing.
            for (int i = 0; i < 2 && d.isVisible(); ++i) {
                static_cast<BaseEdicion &>(d).cancelar()->click();
            }
        });
        // Blocks until the dialog has closed, which is what keeps the references captured above
        // valid.
        catalogos->abreEdicion(QString::fromLatin1(dataSet));
        // If no dialog had opened, the checks in pasos would not have run and the test would pass
        // unnoticed; this catches that.
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }
    // Goes to the database and not to the datasets, so it sees what was saved and not what is
    // still being edited.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    std::set<std::pair<int, int>> sinDerecho;
    std::vector<std::unique_ptr<PantallaTabla>> pantallas;
};

// A new rule starts active with a limit of 1, "DIARIO()" and its message; a formula button puts a
// browsing rule in edit and stores what the builder returns (the old formula when cancelled).
TEST_F(CafeteriaPerfilesTest, reglaDeCafeteriaDefaultsYFormulas)
{
    VelaLookupDataSet &reglas = catalogos->cdsReglas();
    reglas.conectar();
    // The record is appended before the dialog opens; the defaults checked below are those of this
    // new record.
    reglas.append();
    // One formula accepted and one cancelled. CL_EXTRAS expects an empty text because that is what
    // a new rule has there.
    const struct
    {
        const char *campo;
        bool acepta;
        const char *esperado;
    } casos[] = {{"CL_FILTRO", true, "CB_ACTIVO = 'S'"}, {"CL_EXTRAS", false, ""}};
    // The rule's dialog, then the builder of each formula inside it.
    ModalScript guion;
    // This closure is still running while the builders open inside it, so their answers are taken
    // from the same queue. It must be queued first, followed by one builder answer per case in the
    // order of casos.
    guion.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatReglas &>(forma);
        tablasCaptura(&d, QStringLiteral("dialogo_EditCatReglas"));
        EXPECT_EQ(reglas.field(QStringLiteral("CL_ACTIVO")).asString(), QStringLiteral("S"));
        EXPECT_EQ(reglas.field(QStringLiteral("CL_LIMITE")).asInteger(), 1);
        EXPECT_EQ(reglas.field(QStringLiteral("CL_TOTAL")).asString(), QStringLiteral("DIARIO()"));
        EXPECT_EQ(reglas.field(QStringLiteral("CL_LETRERO")).asString(),
                  QStringLiteral("PASO LIMITE DIARIO"));
        // Gives the rule its code and types before the save; 77 is also the key the final query
        // looks for.
        reglas.field(QStringLiteral("CL_CODIGO")).setAsInteger(77);
        reglas.field(QStringLiteral("CL_TIPOS")).setAsString(QStringLiteral("1,2"));
        // OK saves and leaves the dialog open with the record in Browse, the state from which the
        // first formula button has to start an edit.
        d.ok()->click();
        ASSERT_EQ(reglas.state(), DataSetState::Browse);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.campo);
            // The click returns once the builder has closed. The record must be in edit after a
            // cancelled builder as well, with its formula unchanged.
            d.botonFormula(QString::fromLatin1(c.campo))->click();
            EXPECT_EQ(reglas.state(), DataSetState::Edit);
            EXPECT_EQ(reglas.field(QString::fromLatin1(c.campo)).asString(), QString::fromLatin1(c.esperado));
        }
        // OK saves the formula; with nothing left to save, Cancel then closes the dialog.
        d.ok()->click();
        d.cancelar()->click();
    });
    for (const auto &c : casos) {
        guion.answer([&c](QDialog &f) {
            auto &cf = dynamic_cast<ConstruyeFormula &>(f);
            // The cancelled case expects an empty formula, so "ALGO()" is written in its place: if
            // the builder's text were stored despite the cancel, CL_EXTRAS would show it.
            cf.memo()->setPlainText(QString::fromLatin1(c.esperado[0] != '\0' ? c.esperado : "ALGO()"));
            if (c.acepta) {
                cf.accept();
            } else {
                cf.reject();
            }
        });
    }
    catalogos->abreEdicion(QStringLiteral("cdsReglas"));
    EXPECT_EQ(guion.pendingAnswers(), 0);
    // Joins a value from the first save, "1,2", with the formula from the second, so both must
    // have reached the table.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CL_TIPOS || '|' || CL_FILTRO FROM CAFREGLA WHERE CL_CODIGO = 77")),
        QStringLiteral("1,2|CB_ACTIVO = 'S'"));
}

// Bit 2048 of the inviters' rights gives the biometric identity: the assign and clear buttons, the
// group and the count; bit 8192 the deletion of the fingerprints, which goes only after the
// confirmation; bit 4096 the enrolment of the stored inviter's fingerprints, after which the count
// is read again (without an enrolment installed the button stays disabled with its hint). Each
// action is driven under each set of bits, the buttons' actions called directly too.
TEST_F(CafeteriaPerfilesTest, invitadorBiometrico)
{
    // Shared between the installed dialogs and the test, which goes on changing the count and
    // reading the records while they use it.
    auto bio = std::make_shared<BiometricoFalso>();
    bio->carpeta = carpeta.path();
    QStringList enrolados;
    instalaEdicionInvitadores(
        *catalogos, {.empleados = {},
                     .biometrico = bio,
                     .enrola = [&enrolados, bio](int empleado, int idBio, int invitador) {
                         // Notes who was enrolled and raises the count to 4. The dialog can show
                         // "4" only if it reads the count again afterwards.
                         enrolados << QStringLiteral("%1/%2/%3").arg(empleado).arg(idBio).arg(invitador);
                         bio->huellas = 4;
                     }});
    // Written before the dataset connects, so inviter 1 is loaded with identifier 9 and group
    // PLANTA.
    sqlExec(demo(),
            QStringLiteral("UPDATE INVITA SET IV_ID_BIO = 9, IV_ID_GPO = 'PLANTA' WHERE IV_CODIGO = 1"));
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();

    // For each case, the denied bits and then what must remain enabled: identity, deletion and
    // enrolment. Enrolment defaults to true because just two cases take it away.
    const struct
    {
        const char *caso;
        std::set<std::pair<int, int>> sin;
        bool identidad;
        bool borrar;
        bool enrolar = true;
    } casos[] = {
        {"todos los derechos", {}, true, true},
        {"sin identidad biométrica", {{246, 2048}}, false, true},
        {"sin borrar huellas", {{246, 8192}}, true, false},
        {"sin enrolar", {{246, 4096}}, true, true, false},
        {"ninguno de los tres", {{246, 2048}, {246, 4096}, {246, 8192}}, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sinDerecho = c.sin;
        bio->huellas = 3;
        bio->eliminados.clear();
        // The dialog opens on the current record, and the checks below expect inviter 1.
        ASSERT_TRUE(iv.locate(QStringLiteral("IV_CODIGO"), OleVariant(1)));
        conDialogo("cdsInvitadores", [&](QDialog &forma) {
            auto &d = dynamic_cast<EditCatInvitadores &>(forma);
            EXPECT_EQ(d.asignar()->isEnabled(), c.identidad);
            EXPECT_EQ(d.limpiar()->isEnabled(), c.identidad);
            EXPECT_EQ(d.control(QStringLiteral("IV_ID_GPO"))->isEnabled(), c.identidad);
            EXPECT_EQ(d.cantidad()->isEnabled(), c.identidad);
            // The count is shown even when its control is disabled for lack of the identity right.
            EXPECT_EQ(d.cantidad()->text(), QStringLiteral("3"));
            EXPECT_EQ(d.borrarHuellas()->isEnabled(), c.borrar);
            EXPECT_EQ(d.enrolar()->isEnabled(), c.enrolar);
            EXPECT_EQ(d.enrolar()->toolTip(), QString::fromUtf8("Enrolar huella digital"));
            enrolados.clear();
            // Called directly, past the button: without the bit the action itself must do nothing,
            // since a disabled button stops just the click. "1/9/1" is employee 1, identifier 9,
            // inviter 1.
            d.enrolaHuellas();
            EXPECT_EQ(enrolados, c.enrolar ? QStringList{QStringLiteral("1/9/1")} : QStringList());
            const QString cuenta = c.enrolar ? QStringLiteral("4") : QStringLiteral("3");
            EXPECT_EQ(d.cantidad()->text(), cuenta);

            // Assigning takes the terminals' next identifier; clearing takes identifier and group.
            d.asignaIdentificador();
            // Without the right the record keeps 9 and is not even put in edit.
            EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), c.identidad ? 41 : 9);
            EXPECT_EQ(iv.state(), c.identidad ? DataSetState::Edit : DataSetState::Browse);
            d.limpiaIdentificador();
            EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), c.identidad ? 0 : 9);
            EXPECT_EQ(iv.field(QStringLiteral("IV_ID_GPO")).asString(),
                      c.identidad ? QString() : QStringLiteral("PLANTA"));
            // Neither the assignment nor the clearing is saved; cancelling brings back 9 for the
            // next steps and the next case.
            if (iv.state() != DataSetState::Browse) {
                iv.cancel();
            }
            EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), 9);

            // The fingerprints: nothing on "No", deleted and counted again on "Yes"; without the
            // bit no question is asked.
            DialogScript cajas;
            // The first deletion takes the No and the second the Yes. Without the bit both answers
            // stay unused and no box appears.
            cajas.answer({mrNo, mrYes});
            d.borraHuellas();
            EXPECT_TRUE(bio->eliminados.isEmpty());
            d.borraHuellas();
            EXPECT_EQ(bio->eliminados.size(), c.borrar ? 1 : 0);
            EXPECT_EQ(bio->eliminados.count(1), c.borrar ? 1 : 0);
            EXPECT_EQ(cajas.shown().size(), c.borrar ? 2u : 0u);
            // After a deletion the count is 0; otherwise it is still what the enrolment step left,
            // 4 with that right and 3 without it.
            EXPECT_EQ(d.cantidad()->text(), c.borrar ? QStringLiteral("0") : cuenta);
        });
    }
    // All rights are back, so the disabled enrol button in the next dialog can be due only to the
    // missing enrola function.
    sinDerecho.clear();
    EXPECT_TRUE(bio->consultas.contains(QStringLiteral("1/9/1"))) << bio->consultas.join(u',').toStdString();
    instalaEdicionInvitadores(*catalogos, {.empleados = {}, .biometrico = bio});
    ASSERT_TRUE(iv.locate(QStringLiteral("IV_CODIGO"), OleVariant(1)));
    conDialogo("cdsInvitadores", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatInvitadores &>(forma);
        EXPECT_FALSE(d.enrolar()->isEnabled());
        EXPECT_EQ(d.enrolar()->toolTip(), QString::fromUtf8("Esta opción no ha sido implementada"));
    });
    bio->huellas = 3;

    QFile temporal(carpeta.filePath(QStringLiteral("huellas.tmp")));
    ASSERT_TRUE(temporal.open(QIODevice::WriteOnly));
    temporal.close();
    ASSERT_TRUE(iv.locate(QStringLiteral("IV_CODIGO"), OleVariant(1)));
    conDialogo("cdsInvitadores", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatInvitadores &>(forma);
        tablasCaptura(&d, QStringLiteral("dialogo_EditCatInvitadores"));
        {
            // The script lives in its own block, so it is gone before the one that answers Yes is
            // created.
            DialogScript cajas;
            cajas.answer(mrNo);
            d.borrarHuellas()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Eliminación de Huellas"));
            EXPECT_EQ(
                cajas.shown()[0].mensaje,
                QString::fromUtf8("Se eliminarán todas las huellas del invitador.\r\n¿Desea continuar?"));
            EXPECT_TRUE(bio->eliminados.isEmpty());
            EXPECT_TRUE(temporal.exists());
        }
        DialogScript cajas;
        cajas.answer(mrYes);
        // This time through the button itself, which must delete for inviter 1, remove the
        // temporary file and count again.
        d.borrarHuellas()->click();
        EXPECT_EQ(bio->eliminados, QList<int>{1});
        EXPECT_FALSE(temporal.exists());
        EXPECT_EQ(d.cantidad()->text(), QStringLiteral("0"));

        // Another employee: the identity goes.
        iv.edit();
        // The change of employee takes effect in the record at once, before any save. Identifier
        // and group go together, and the group's control stays disabled while there is no
        // identifier.
        iv.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
        EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), 0);
        EXPECT_TRUE(iv.field(QStringLiteral("IV_ID_GPO")).asString().isEmpty());
        EXPECT_FALSE(d.control(QStringLiteral("IV_ID_GPO"))->isEnabled());
        // A new identifier opens the group again; limpiar below empties both and disables it once
        // more.
        d.asignar()->click();
        EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), 41);
        EXPECT_TRUE(d.control(QStringLiteral("IV_ID_GPO"))->isEnabled());
        iv.field(QStringLiteral("IV_ID_GPO")).setAsString(QStringLiteral("PLANTA"));
        d.limpiar()->click();
        EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), 0);
        EXPECT_TRUE(iv.field(QStringLiteral("IV_ID_GPO")).asString().isEmpty());
        EXPECT_FALSE(d.control(QStringLiteral("IV_ID_GPO"))->isEnabled());
        // Drops the employee and identity changes, so the card cases start from the stored record.
        iv.cancel();

        // The card number: leading zeros go, zeros only keep "0", the same value leaves the record alone.
        const struct
        {
            const char *tecleado;
            const char *guardado;
            DataSetState estado;
        } tarjetas[] = {{"000555", "555", DataSetState::Edit}, {"0000", "0", DataSetState::Edit}};
        for (const auto &t : tarjetas) {
            SCOPED_TRACE(t.tecleado);
            // Setting the text does not leave the edit, so the exit action that cleans the number
            // is called by hand.
            d.tarjeta()->setText(QString::fromLatin1(t.tecleado));
            d.salioTarjeta();
            EXPECT_EQ(iv.field(QStringLiteral("IV_ID_NUM")).asString(), QString::fromLatin1(t.guardado));
            EXPECT_EQ(iv.state(), t.estado);
            // Saving between cases returns the record to Browse; otherwise the Edit state expected
            // next could be left over from the previous case.
            d.ok()->click();
            ASSERT_EQ(iv.state(), DataSetState::Browse);
        }
        // "00" becomes "0", the value the last case saved, so there is nothing to change and the
        // record must stay out of edit.
        d.tarjeta()->setText(QStringLiteral("00"));
        d.salioTarjeta();
        EXPECT_EQ(iv.state(), DataSetState::Browse);
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT IV_ID_NUM FROM INVITA WHERE IV_CODIGO = 1")),
              QStringLiteral("0"));
}

// The dialog with the biometric operations of the program against the stand-in: the company's
// terminal groups, the count of the inviter's fingerprints, their deletion after the confirmation
// with the temporary fingerprint file, and an identifier assigned and then cleared, registered and
// removed on the server by the save.
TEST_F(CafeteriaPerfilesTest, invitadorBiometricoEnElServidor)
{
    // Here the biometric operations come from the catalogs' server side, with the test's folder
    // for the temporary file.
    instalaEdicionInvitadores(
        *catalogos,
        {.empleados = {}, .biometrico = biometricoInvitadorDelServidor(*catalogos, carpeta.path())});
    sqlExec(demo(),
            QStringLiteral("UPDATE INVITA SET IV_ID_BIO = 9, IV_ID_GPO = 'PLANTA' WHERE IV_CODIGO = 1"));
    // The registration matches the inviter's own row, identifier 9 in PLANTA. The next identifier
    // the server gives is therefore 10.
    sqlExec(demo(), QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES "
                                   "(0, 1, 9, 'PLANTA')"));
    // Two fingerprints of inviter 1, one of inviter 2 and one of employee 1.
    for (const auto &[folio, empleado, invitador] : {std::tuple{1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {4, 1, 0}}) {
        // A fingerprint has its owner in one column and 0 in the other: {4, 1, 0} belongs to
        // employee 1. Deleting those of inviter 1 must take folios 1 and 2 and leave 3 and 4.
        sqlExec(demo(),
                QStringLiteral("INSERT INTO HUELLAGTI (HU_FOLIO, CB_CODIGO, IV_CODIGO, US_CODIGO, HU_TIPO, "
                               "HU_INDICE, HU_HUELLA) VALUES (?, ?, ?, 0, 1, 1, NULL)"),
                {folio, empleado, invitador});
    }
    const auto folios = [this] {
        return filas(QStringLiteral("SELECT HU_FOLIO FROM HUELLAGTI ORDER BY HU_FOLIO")).join(u',');
    };
    // The registration of inviter 1 as identifier/group, "9/PLANTA" at the start; an empty text
    // means there is no row.
    const auto registro = [this] {
        return filas(QStringLiteral("SELECT ID_NUMERO || '/' || GP_CODIGO FROM EMP_BIO WHERE IV_CODIGO = 1"))
            .join(u',');
    };
    QFile temporal(carpeta.filePath(QStringLiteral("temp.tem")));
    ASSERT_TRUE(temporal.open(QIODevice::WriteOnly));
    temporal.close();
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();
    ASSERT_TRUE(iv.locate(QStringLiteral("IV_CODIGO"), OleVariant(1)));
    conDialogo("cdsInvitadores", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatInvitadores &>(forma);
        // Folios 1 and 2; the other inviter's and the employee's are not counted.
        EXPECT_EQ(d.cantidad()->text(), QStringLiteral("2"));
        auto *grupo = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("IV_ID_GPO")));
        ASSERT_NE(grupo, nullptr);
        ASSERT_NE(grupo->lookupDataset(), nullptr);
        // Depends on the terminal groups in the demo company's data.
        EXPECT_EQ(grupo->lookupDataset()->recordCount(), 4);
        EXPECT_TRUE(d.borrarHuellas()->isEnabled());
        tablasCaptura(&d, QStringLiteral("dialogo_EditCatInvitadores_servidor"));
        {
            DialogScript cajas;
            cajas.answer({mrNo, mrYes});
            d.borrarHuellas()->click();
            EXPECT_EQ(folios(), QStringLiteral("1,2,3,4"));
            EXPECT_TRUE(temporal.exists());
            d.borrarHuellas()->click();
            EXPECT_EQ(cajas.shown().size(), 2u);
        }
        EXPECT_EQ(folios(), QStringLiteral("3,4"));
        EXPECT_FALSE(temporal.exists());
        EXPECT_EQ(d.cantidad()->text(), QStringLiteral("0"));

        // A new identifier: the server's next one, registered with its group by the save.
        d.asignar()->click();
        // Assigned in the record alone so far; the registration changes with the save below.
        EXPECT_EQ(iv.field(QStringLiteral("IV_ID_BIO")).asInteger(), 10);
        iv.field(QStringLiteral("IV_ID_GPO")).setAsString(QStringLiteral("COMEDO"));
        d.ok()->click();
        ASSERT_EQ(iv.state(), DataSetState::Browse);
        // The single row now holds the new pair, so 9/PLANTA was replaced and not kept beside it.
        EXPECT_EQ(registro(), QStringLiteral("10/COMEDO"));
        // The button follows the identifier and not the count: no fingerprints are left, yet it is
        // enabled with identifier 10 and disabled once that is cleared.
        EXPECT_TRUE(d.borrarHuellas()->isEnabled());

        // Cleared and saved: the registration goes.
        d.limpiar()->click();
        d.ok()->click();
        ASSERT_EQ(iv.state(), DataSetState::Browse);
        EXPECT_EQ(registro(), QString());
        EXPECT_FALSE(d.borrarHuellas()->isEnabled());
    });
    // COALESCE is needed because joining a null group would make the whole text null; a cleared
    // inviter reads "0/" with a null or an empty group.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT IV_ID_BIO || '/' || COALESCE(IV_ID_GPO, '') FROM INVITA WHERE "
                                  "IV_CODIGO = 1")),
        QStringLiteral("0/"));
}

// A new inviter takes the next number.
TEST_F(CafeteriaPerfilesTest, invitadorNuevoTomaElSiguienteNumero)
{
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();
    // Appended first, so the dialog opens on the new record, its number already given.
    iv.append();
    conDialogo("cdsInvitadores", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatInvitadores &>(forma);
        // The number depends on the inviters in the demo company; another one in that data would
        // move it.
        EXPECT_EQ(iv.field(QStringLiteral("IV_CODIGO")).asInteger(), 5);
        // This test installs no biometric operations, so assigning is disabled and its hint says
        // so.
        EXPECT_FALSE(d.asignar()->isEnabled());
        EXPECT_EQ(d.asignar()->toolTip(), QString::fromUtf8("Esta opción no ha sido implementada"));
    });
}

// The order buttons tell the ends of the lists and refuse a user without the modify right; the
// fields screen of a company with no sections refuses to add.
TEST_F(CafeteriaPerfilesTest, ordenDeSeccionesYCampos)
{
    QStringList avisos;
    ContextoCatalogos cc;
    cc.empresa = [] { return demoAdmin(); };
    // The module grants everything here. The screens ask ServiciosForma, so sinDerecho is still
    // what decides the refusal further down.
    cc.tieneDerecho = [](int, int) { return true; };
    cc.dialogoInformacion = [&avisos](const QString &caption, const QString &mensaje) {
        avisos.append(caption + QStringLiteral(": ") + mensaje);
    };
    // The dialogs were installed on the old DmCatalogos, which the assignment destroys. They are
    // released before it and installed again on the new one.
    liberaEdicionCatalogos();
    catalogos = std::make_unique<DmCatalogos>(std::move(cc));
    instalaEdicionCatalogos(*catalogos);

    auto &secciones = abre<PantallaOrdenPerfil>("CatSeccionesPerfil");
    VelaLookupDataSet &ds = catalogos->cdsSeccionesPerfil();
    // With a single section there would be no place to move it to.
    ASSERT_GT(ds.recordCount(), 1);
    ds.first();
    secciones.subir()->click();
    ds.last();
    secciones.bajar()->click();
    EXPECT_EQ(
        avisos,
        (QStringList{QStringLiteral("Secciones de Perfil: Es el inicio de la lista de Secciones de Perfil"),
                     QStringLiteral("Secciones de Perfil: Es el final de la lista de Secciones de Perfil")}));
    // One place down and the cursor stays on the moved section.
    ds.first();
    // The code is kept because the position changes: after moving down, the cursor must be on this
    // same section, now with order 2.
    const QString primera = ds.field(QStringLiteral("DT_CODIGO")).asString();
    avisos.clear();
    secciones.bajar()->click();
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(ds.field(QStringLiteral("DT_CODIGO")).asString(), primera);
    EXPECT_EQ(ds.field(QStringLiteral("DT_ORDEN")).asInteger(), 2);
    tablasCaptura(&secciones, QStringLiteral("pantalla_CatSeccionesPerfil"));

    sinDerecho = {{512, kBitModificacion}};
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        // The cursor is on the second section, which could move up, so the message must come from
        // the missing right and not from the top of the list.
        secciones.subir()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No tiene permisos para cambiar el orden"));
    }
    sinDerecho.clear();

    // The tables are emptied behind the dataset's back, so ds has to be refreshed before the
    // fields screen fills its list of sections.
    sqlExec(demo(), QStringLiteral("DELETE FROM DESC_PTO"));
    sqlExec(demo(), QStringLiteral("DELETE FROM DESC_FLD"));
    sqlExec(demo(), QStringLiteral("DELETE FROM DESC_TIPO"));
    ds.refrescar();
    auto &campos = abre<PantallaOrdenPerfil>("CatCamposPerfil");
    ASSERT_NE(campos.seccion(), nullptr);
    EXPECT_EQ(campos.seccion()->count(), 0);
    DialogScript sinSecciones;
    sinSecciones.answer(mrOk);
    // With no section to hold the field, the insertion stops at the message; the answer had to be
    // queued before the call, which waits for it.
    campos.doInsert();
    ASSERT_EQ(sinSecciones.shown().size(), 1u);
    EXPECT_EQ(sinSecciones.shown()[0].mensaje, QStringLiteral("No existen secciones definidas"));
}

// The copy refuses an empty position and one that has a profile, and copies to a position without
// one, opening the new profile.
TEST_F(CafeteriaPerfilesTest, copiaDePerfil)
{
    auto &perfiles = abre<PantallaPerfilesPuesto>("CatPerfilesPuesto");
    VelaLookupDataSet &pp = catalogos->cdsPerfilesPuesto();
    // The first row is the source of the copy and the second supplies a position that already has
    // a profile.
    ASSERT_GE(pp.recordCount(), 2);
    EXPECT_TRUE(perfiles.copiar()->isEnabled());
    pp.first();
    const QString fuente = pp.field(QStringLiteral("PU_CODIGO")).asString();
    pp.next();
    const QString conPerfil = pp.field(QStringLiteral("PU_CODIGO")).asString();
    pp.first();
    // Takes an active position without a profile from the data, the lowest code among them. If
    // there were none the text would be empty and the test would stop at the next check.
    const QString sinPerfil = enServidor(
        QStringLiteral("SELECT MIN(PU_CODIGO) FROM PUESTO WHERE PU_ACTIVO = 'S' AND PU_CODIGO NOT IN "
                       "(SELECT PU_CODIGO FROM PERFIL)"));
    ASSERT_FALSE(sinPerfil.isEmpty());
    QStringList abiertos;
    // Opening is only recorded, so the new profile's dialog needs no answer.
    catalogos->abreEdicion = [&abiertos](const QString &ds) { abiertos.append(ds); };
    ModalScript copia;
    copia.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<CopiaPerfil &>(forma);
        // The source is proposed from the screen's current row; the destination must be chosen.
        EXPECT_EQ(d.perfil()->llave(), fuente);
        EXPECT_TRUE(d.puesto()->llave().isEmpty());
        const struct
        {
            QString puesto;
            QString mensaje;
        } casos[] = {{QString(), QString::fromUtf8("El puesto no puede quedar vacío")},
                     {conPerfil, QStringLiteral("El puesto seleccionado ya tiene asignado un perfil")}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.puesto.toStdString());
            d.puesto()->setLlave(c.puesto);
            // A new script per case, so the first box in it is this case's message.
            DialogScript cajas;
            cajas.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Puesto con perfil"));
            EXPECT_EQ(cajas.shown()[0].mensaje, c.mensaje);
            EXPECT_TRUE(d.isVisible());
        }
        d.puesto()->setLlave(sinPerfil);
        // A free position at last: this OK copies and closes the dialog.
        d.ok()->click();
    });
    // Returns when the copy dialog has closed. The two refused attempts leave no trace in
    // abiertos, which ends with one entry.
    perfiles.copiar()->click();
    EXPECT_EQ(copia.pendingAnswers(), 0);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsPerfiles")});
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PERFIL WHERE PU_CODIGO = '%1'").arg(sinPerfil)),
              QStringLiteral("1"));

    // Without the right to add, the button answers with the message and must not open the copy
    // dialog, for which no answer is left in the queue.
    sinDerecho = {{522, kBitAlta}};
    DialogScript cajas;
    cajas.answer(mrOk);
    perfiles.copiar()->click();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No tiene permisos para copiar perfil"));
}

// The training matrix row: with no criterion (global 125 = 0) the programming group is hidden and
// the dialog 275 pixels high at 96 ppi; by shift it shows with its caption at 382, from either
// view; "Todos" removes the row's criterion values on OK.
TEST_F(CafeteriaPerfilesTest, renglonDeMatrizPorCriterio)
{
    EstadoCapacitacion &e = estadoCapacitacion(*catalogos);
    int criterio = 0;
    // Both functions read criterio when called, so assigning it in the loop changes the criterion
    // without installing them again.
    e.criterioCursos = [&criterio] { return criterio; };
    e.nombreCriterioCursos = [&criterio] { return criterio == 2 ? QStringLiteral("Turno") : QString(); };
    // Puts the row in the state that "algunos" stands for: EN_LISTA at 'S' and a value in
    // ENT_NIVEL for the criterion.
    sqlExec(demo(), QStringLiteral(
                        "UPDATE ENTRENA SET EN_LISTA = 'S' WHERE CU_CODIGO = 'SEG01' AND PU_CODIGO = 'OPE'"));
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO ENT_NIVEL (CU_CODIGO, PU_CODIGO, ET_CODIGO) VALUES ('SEG01', 'OPE', 'MAT')"));
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    e.llaveMatriz = QStringLiteral("SEG01");
    VelaClientDataSet &matriz = catalogos->cdsMatrizCurso();
    matriz.refrescar();
    ASSERT_TRUE(matriz.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("OPE"))));
    // The course's view without a criterion, the position's view by shift, then the course's by
    // shift, where "Todos" goes.
    const struct
    {
        // Criterion, view, whether the group shows, and the height requested. Only the last case
        // saves, so the row is still in its initial state when the others open it.
        int criterio;
        bool porCurso;
        bool grupo;
        int alto;
    } casos[] = {{0, true, false, 275}, {2, false, true, 382}, {2, true, true, 382}};
    std::vector<int> alturas;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.criterio) + (c.porCurso ? " por curso" : " por puesto"));
        // Criterion, view and key are all set before the refresh, because the key changes meaning
        // with the view: the course SEG01 in one and the position OPE in the other.
        criterio = c.criterio;
        e.matrizPorCurso = c.porCurso;
        e.llaveMatriz = c.porCurso ? QStringLiteral("SEG01") : QStringLiteral("OPE");
        matriz.refrescar();
        // The same row from both sides: by course it is found through the position, by position
        // through the course.
        ASSERT_TRUE(c.porCurso
                        ? matriz.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("OPE")))
                        : matriz.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
        conDialogo("cdsMatrizCurso", [&](QDialog &forma) {
            auto &d = dynamic_cast<EditMatriz &>(forma);
            EXPECT_EQ(d.programacion()->isVisible(), c.grupo);
            EXPECT_EQ(d.altoPedido(), c.alto);
            // The real height can vary with the screen, so it is only compared between cases; the
            // exact figure is checked on altoPedido.
            alturas.push_back(d.height());
            EXPECT_TRUE(d.fijo()->text().startsWith(c.porCurso ? QStringLiteral("SEG01 = ")
                                                               : QStringLiteral("OPE = ")))
                << d.fijo()->text().toStdString();
            if (c.grupo) {
                EXPECT_EQ(d.programacion()->title(), QString::fromUtf8("Programación por Turno"));
                EXPECT_TRUE(d.algunos()->isChecked());
                EXPECT_TRUE(d.modificarLista()->isEnabled());
            }
            if (c.grupo && c.porCurso) {
                tablasCaptura(&d, QStringLiteral("dialogo_EditMatriz"));
                d.todos()->click();
                EXPECT_FALSE(d.modificarLista()->isEnabled());
                d.ok()->click();
            }
        });
    }
    // The comparison below indexes the vector, which has three entries only if the three dialogs
    // opened.
    ASSERT_EQ(alturas.size(), 3u);
    EXPECT_LT(alturas[0], alturas[1]);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM ENT_NIVEL WHERE CU_CODIGO = 'SEG01'")),
              QStringLiteral("0"));
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT EN_LISTA FROM ENTRENA WHERE CU_CODIGO = 'SEG01' AND PU_CODIGO = 'OPE'")),
              QStringLiteral("N"));
}

// The competencies and their groups show the type chosen above them (all of them with none); the
// functions matrix shows only the chosen group's rows, none without a group, whatever another
// screen does with the groups' cursor. A consult-only user opens a competency's dialog, but the
// stand-in refuses that user's write and nothing changes there.
TEST_F(CafeteriaPerfilesTest, competenciasPorTipoYMatrizPorGrupo)
{
    ContextoEdicionOrganizacion contexto;
    contexto.tabla = [this](const QString &n) { return dm->lookup(n); };
    instalaEdicionOrganizacion(*catalogos, std::move(contexto));
    // Collects the codes sorted, so the expected lists do not depend on the load order. It leaves
    // the dataset's cursor at the end.
    const auto codigos = [](VelaClientDataSet &ds, const char *campo) {
        QStringList lista;
        for (ds.first(); !ds.eof(); ds.next()) {
            lista.append(ds.field(QString::fromLatin1(campo)).asString());
        }
        lista.sort();
        return lista.join(u',');
    };
    // Puts the key in the chooser and emits the signal of a valid choice by hand, which makes the
    // screen filter. The last test does the same with real keys.
    const auto elige = [](PantallaCompetencias &p, const char *llave) {
        p.selector()->setLlave(QString::fromLatin1(llave));
        emit p.selector()->validLookup();
    };
    // An empty key means no filter for the first two screens and no rows at all for the matrix.
    const struct
    {
        const char *clase, *campo, *llave, *filas;
    } casos[] = {
        {"CatCompetencias", "CC_CODIGO", "", "CALPRO,LIDERA,SEGIND,SEGMAQ,TRAEQU"},
        {"CatCompetencias", "CC_CODIGO", "TEC", "CALPRO,SEGIND,SEGMAQ"},
        {"CatCompetencias", "CC_CODIGO", "ORG", "LIDERA"},
        {"CatPerfiles", "CP_CODIGO", "", "OPEPRO,SUPPRO"},
        {"CatPerfiles", "CP_CODIGO", "MAN", "SUPPRO"},
        {"CatMatrizPerfilComps", "CC_CODIGO", "", ""},
        {"CatMatrizPerfilComps", "CC_CODIGO", "SUPPRO", "CALPRO,LIDERA,SEGIND"},
        {"CatMatrizPerfilComps", "CC_CODIGO", "OPEPRO", "SEGIND,SEGMAQ,TRAEQU"},
    };
    // One screen per class, kept open between cases. The same screen thus goes from one key to
    // another, and the screens stay alive together for the checks that follow.
    std::map<std::string, PantallaCompetencias *> abiertas;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.clase) + " " + c.llave);
        // The map creates a null entry on first use; the reference lets abre's result be stored in
        // it, and later cases find the screen already open.
        PantallaCompetencias *&p = abiertas[c.clase];
        if (p == nullptr) {
            p = &abre<PantallaCompetencias>(c.clase);
            EXPECT_TRUE(clasesPantallasCatalogos().contains(QString::fromLatin1(c.clase)));
        }
        elige(*p, c.llave);
        EXPECT_EQ(codigos(*p->tabla(), c.campo), QString::fromLatin1(c.filas));
        tablasCaptura(p, QStringLiteral("pantalla_%1_%2").arg(QString::fromLatin1(c.clase), c.llave));
    }
    // The competencies' screen left on one type does not empty the matrix's names; each row shows
    // its level and the group's revision, and the grid has their columns.
    PantallaCompetencias &matriz = *abiertas["CatMatrizPerfilComps"];
    {
        // The competencies screen was left on ORG, where only LIDERA shows, while the matrix holds
        // SEGIND, SEGMAQ and TRAEQU. Names looked up through that filtered list would come out
        // empty.
        VelaClientDataSet &filas = *matriz.tabla();
        for (filas.first(); !filas.eof(); filas.next()) {
            const QString codigo = filas.field(QStringLiteral("CC_CODIGO")).asString();
            EXPECT_FALSE(filas.field(QStringLiteral("CC_ELEMENT")).asString().isEmpty())
                << codigo.toStdString();
            EXPECT_FALSE(filas.field(QStringLiteral("NC_DESCRIP")).asString().isEmpty())
                << codigo.toStdString();
            EXPECT_FALSE(filas.field(QStringLiteral("RP_REVISIO")).asString().isEmpty())
                << codigo.toStdString();
        }
        const QAbstractItemModel *modelo = matriz.findChild<QTableView *>()->model();
        QStringList titulos;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            titulos << modelo->headerData(c, Qt::Horizontal).toString();
        }
        EXPECT_TRUE(titulos.contains(QStringLiteral("Nivel"))) << titulos.join(u',').toStdString();
        EXPECT_TRUE(titulos.contains(QString::fromUtf8("Revisión"))) << titulos.join(u',').toStdString();
    }
    // Moves the groups' cursor to SUPPRO while the matrix's chooser still holds OPEPRO. After the
    // refresh the rows must be OPEPRO's, so the matrix must go by its chooser and not by that
    // cursor.
    ASSERT_TRUE(catalogos->cdsCatPerfiles().locate(QStringLiteral("CP_CODIGO"),
                                                   OleVariant(QStringLiteral("SUPPRO"))));
    matriz.doRefresh();
    EXPECT_EQ(codigos(*matriz.tabla(), "CC_CODIGO"), QStringLiteral("SEGIND,SEGMAQ,TRAEQU"));

    // Consult only: the screen opens the dialog; the stand-in refuses the session's write.
    PantallaCompetencias &competencias = *abiertas["CatCompetencias"];
    elige(competencias, "");
    // Takes away adding, modifying and deleting for index 678 and leaves consulting.
    for (const int bit : {int(kBitAlta), int(kBitModificacion), int(kBitBaja)}) {
        sinDerecho.insert({678, bit});
    }
    QStringList abiertos;
    catalogos->abreEdicion = [&abiertos](const QString &ds) { abiertos.append(ds); };
    {
        // No answer is queued: the script is here to show that editing brings up no box.
        DialogScript cajas;
        competencias.doEdit();
        EXPECT_TRUE(cajas.shown().empty());
    }
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsCompetencias")});

    // The competencies read with the course catalogue, which the user may consult as well.
    for (const int indice : {678, 154}) {
        // These are the server's rights, apart from the ones the screens ask through sinDerecho.
        // The user gets consultation alone, enough to read but not to write.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), indice,
                                       DerechoConsulta);
    }
    // The session changes to the ordinary user, and a second DmCatalogos works with that user's
    // company, so the write below reaches the server as that user.
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ContextoCatalogos deUsuario;
    deUsuario.empresa = [] { return demoUsuario(); };
    deUsuario.tieneDerecho = [](int, int bit) { return bit == kBitConsulta; };
    DmCatalogos consulta(std::move(deUsuario));
    VelaLookupDataSet &c = consulta.cdsCompetencias();
    c.conectar();
    ASSERT_TRUE(c.locate(QStringLiteral("CC_CODIGO"), OleVariant(QStringLiteral("LIDERA"))));
    // Read before the attempt, so the later comparison does not depend on the demo text.
    const QString antes =
        enServidor(QStringLiteral("SELECT CC_ELEMENT FROM COMPETEN WHERE CC_CODIGO = 'LIDERA'"));
    QString rechazo;
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        // The refusal may come as an exception or as a message box; either way its text ends up in
        // rechazo, the exception's first.
        try {
            c.edit();
            c.field(QStringLiteral("CC_ELEMENT")).setAsString(QString::fromUtf8("Liderazgo situacional"));
            c.post();
            c.enviar();
        } catch (const Error &e) {
            rechazo = e.message();
        }
        if (rechazo.isEmpty() && !cajas.shown().empty()) {
            rechazo = cajas.shown()[0].mensaje;
        }
    }
    EXPECT_TRUE(rechazo.contains(QStringLiteral("no tiene derecho"))) << rechazo.toStdString();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CC_ELEMENT FROM COMPETEN WHERE CC_CODIGO = 'LIDERA'")),
              antes);
    // A refused change can remain pending in the dataset; it is discarded before consulta goes out
    // of scope.
    if (c.changeCount() > 0) {
        c.cancelUpdates();
    }
}

} // namespace cardo

namespace cardo {

// The functions matrix as a user chooses its group: the code typed in the chooser and Tab show that
// group's rows at once, as a refresh would.
TEST_F(CafeteriaPerfilesTest, laMatrizMuestraElGrupoTecleadoSinRefrescar)
{
    ContextoEdicionOrganizacion contexto;
    contexto.tabla = [this](const QString &n) { return dm->lookup(n); };
    instalaEdicionOrganizacion(*catalogos, std::move(contexto));
    PantallaCompetencias &matriz = abre<PantallaCompetencias>("CatMatrizPerfilComps");
    auto *grid = matriz.findChild<QTableView *>();
    ASSERT_NE(grid, nullptr);
    // No group has been chosen yet, so the grid starts with no rows.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Key focus needs an active window, and the pending events have to be processed before the
    // edit can receive the keys.
    QApplication::setActiveWindow(&matriz);
    matriz.selector()->editLlave()->setFocus();
    QApplication::processEvents();
    // Real key presses in place of setLlave and a hand-made signal: leaving the edit with Tab is
    // what must confirm the code and filter the matrix.
    QTest::keyClicks(matriz.selector()->editLlave(), QStringLiteral("SUPPRO"));
    QTest::keyClick(matriz.selector()->editLlave(), Qt::Key_Tab);
    QApplication::processEvents();
    // SUPPRO has CALPRO, LIDERA and SEGIND. The dataset and the grid's model are counted
    // separately, as the rows could be loaded without the grid being told.
    EXPECT_EQ(matriz.tabla()->recordCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // A refresh must change nothing: the three rows were already the complete result.
    matriz.doRefresh();
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

} // namespace cardo
