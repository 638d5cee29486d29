#include "recursos/kardex.h"

#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/formas_recursos.h"
#include "recursos/servicios_recursos.h"
#include "recursos/tests/kardex_test_support.h"
#include "recursos/tests/recursos_test_support.h"
#include "recursos/tipos_kardex.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/recursos/kardex_handlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace cardo {

// One table of the movement types: the type, whether the employee is active, the rights missing
// and the answer to the terminated-employee warning give the dialog that opens, or the refusal.
TEST_F(KardexTest, movementTypesOpenTheirDialogOrAreRefused)
{
    const int activo = activoSinBaja();
    const int baja = dadoDeBaja();
    ASSERT_GT(activo, 0);
    ASSERT_GT(baja, 0);
    const std::pair<int, int> sinAlta{29, 1};
    const std::pair<int, int> sinBaja{30, 1};
    const struct
    {
        const char *tipo;
        bool empleadoActivo;
        std::set<std::pair<int, int>> sinDerechos;
        // The warning about a terminated employee: not shown, or answered OK or Cancel.
        std::optional<ModalResult> advertencia;
        const char *forma;   // nullptr: none opens
        const char *mensaje; // the refusal shown, if any
    } cases[] = {
        {"CAMBIO", true, {}, {}, FormaRecursos::kKardexCambio, nullptr},
        {"CAMBIO", false, {}, mrCancel, nullptr, nullptr},
        {"CAMBIO", false, {}, mrOk, FormaRecursos::kKardexCambio, nullptr},
        {"PUESTO", true, {}, {}, FormaRecursos::kKardexPuesto, nullptr},
        {"TURNO", false, {}, mrCancel, nullptr, nullptr},
        {"AREA", true, {}, {}, FormaRecursos::kKardexArea, nullptr},
        {"RENOVA", true, {}, {}, FormaRecursos::kKardexRenova, nullptr},
        {"PRESTA", false, {}, mrOk, FormaRecursos::kKardexPresta, nullptr},
        {"PLAZA", true, {}, {}, FormaRecursos::kKardexPlaza, nullptr},
        {"", false, {}, mrCancel, nullptr, nullptr},
        {"", true, {}, {}, FormaRecursos::kKardexGeneral, nullptr},
        {"TIPNOM", false, {}, {}, FormaRecursos::kKardexTipoNomina, nullptr},
        {"EXTRA", false, {}, {}, FormaRecursos::kKardexGeneral, nullptr},
        {"BAJA", true, {}, {}, FormaRecursos::kKardexBaja, nullptr},
        {"BAJA", false, {}, {}, FormaRecursos::kKardexBaja, nullptr},
        {"BAJA", true, {sinBaja}, {}, nullptr, "Usuario no Posee Derechos para dar de Baja Empleados"},
        {"BAJA", true, {sinAlta}, {}, FormaRecursos::kKardexBaja, nullptr},
        {"ALTA", false, {}, {}, FormaRecursos::kKardexAlta, nullptr},
        {"ALTA", false, {sinAlta}, {}, nullptr, "Usuario no Posee Derechos para dar de Alta Empleados"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.tipo << "' " << (c.empleadoActivo ? "activo" : "baja"));
        activa(c.empleadoActivo ? activo : baja);
        denegados = c.sinDerechos;
        formas.clear();
        DialogScript script;
        if (c.advertencia) {
            script.answer(*c.advertencia);
        }
        if (c.mensaje != nullptr) {
            script.answer(mrOk);
        }
        k().agregaKardex(QString::fromLatin1(c.tipo));
        EXPECT_EQ(formas, c.forma == nullptr ? QStringList() : QStringList{QString::fromLatin1(c.forma)});
        ASSERT_EQ(script.shown().size(), std::size_t(c.advertencia ? 1 : 0) + (c.mensaje != nullptr ? 1 : 0));
        if (c.advertencia) {
            EXPECT_EQ(script.shown().front().titulo, QStringLiteral("Advertencia"));
            EXPECT_EQ(
                script.shown().front().mensaje,
                QString::fromUtf8(
                    "El Empleado %1: %2\r\nYa Fué Dado De Baja El %3\r\n\r\n¿ Desea Continuar ?")
                    .arg(baja)
                    .arg(nombre(), fechaCorta(registro.field(QStringLiteral("CB_FEC_BAJ")).asDateTime())));
        }
        if (c.mensaje != nullptr) {
            EXPECT_EQ(script.shown().back().mensaje, QString::fromUtf8(c.mensaje));
        }
        // Nothing was written: the refresh flag was never set and the history was not read again.
        EXPECT_FALSE(dm->refrescoKardex().isSet());
        if (edit().isEditing()) {
            edit().cancel();
        }
    }
    // Multiple changes: the dialog saves through the employee save while the flag says so.
    bool durante = false;
    guion[QString::fromLatin1(FormaRecursos::kKardexVarios)] = [this, &durante] {
        durante = dm->estadoModulo().cambiosMultiples;
        return false;
    };
    for (const bool esActivo : {false, true}) {
        activa(esActivo ? activo : baja);
        formas.clear();
        DialogScript script;
        if (!esActivo) {
            script.answer(mrCancel);
        }
        k().agregaKardexMultiple();
        EXPECT_EQ(formas,
                  esActivo ? QStringList{QString::fromLatin1(FormaRecursos::kKardexVarios)} : QStringList());
    }
    EXPECT_TRUE(durante);
    EXPECT_FALSE(dm->estadoModulo().cambiosMultiples);
    // The type of the row to add from the history: the current row's, unless the user lacks its
    // right (or it is a hire), then the general dialog with the type to choose.
    const struct
    {
        const char *actual;
        std::set<std::pair<int, int>> sinDerechos;
        const char *forma;
    } desdeHistoria[] = {
        {"CAMBIO", {}, FormaRecursos::kKardexCambio},
        {"CAMBIO", {{268, 1}}, FormaRecursos::kKardexGeneral},
        {"CAMBIO", {{17, 32}}, FormaRecursos::kKardexGeneral},
        {"ALTA", {}, FormaRecursos::kKardexGeneral},
    };
    activa(
        demoEmpleado(QStringLiteral("CB_ACTIVO = 'S' AND EXISTS (SELECT 1 FROM KARDEX K WHERE K.CB_CODIGO = "
                                    "E.CB_CODIGO AND K.CB_TIPO = 'CAMBIO')")));
    for (const auto &c : desdeHistoria) {
        SCOPED_TRACE(testing::Message() << c.actual << " " << c.sinDerechos.size());
        ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QString::fromLatin1(c.actual))));
        denegados = c.sinDerechos;
        formas.clear();
        his().agregar();
        EXPECT_EQ(formas, QStringList{QString::fromLatin1(c.forma)});
        if (edit().isEditing()) {
            EXPECT_EQ(edit().field(QStringLiteral("CB_TIPO")).asString(),
                      c.forma == FormaRecursos::kKardexGeneral ? QString() : QString::fromLatin1(c.actual));
            edit().cancel();
        }
    }
}

// Which types need an active employee, and the row of a user-defined or empty code.
TEST(TiposKardex, activeEmployeeAndRowsOfCodes)
{
    const QStringList activos = {QStringLiteral("CAMBIO"), QStringLiteral("PUESTO"), QStringLiteral("TURNO"),
                                 QStringLiteral("AREA"),   QStringLiteral("RENOVA"), QStringLiteral("PRESTA"),
                                 QStringLiteral("MULTIP"), QStringLiteral("PLAZA"),  QString()};
    for (const QString &codigo : activos) {
        EXPECT_TRUE(esKardexRequiereActivo(codigo)) << codigo.toStdString();
    }
    for (const char *codigo : {"ALTA", "BAJA", "TIPNOM", "VACA", "PERM", "INCA", "EXTRA", "cambio"}) {
        EXPECT_FALSE(esKardexRequiereActivo(QString::fromLatin1(codigo))) << codigo;
    }
    EXPECT_EQ(tipoKardex(QStringLiteral("EXTRA")).codigo, nullptr);
    EXPECT_EQ(tipoKardex(QStringLiteral("EXTRA")).formaAgregar, FormaRecursos::kKardexGeneral);
    EXPECT_EQ(tipoKardex(QStringLiteral("VACA")).historia, HistoriaKardex::vacacion);
    EXPECT_FALSE(esTipoKardexSistema(QString()));
    EXPECT_TRUE(esTipoKardexSistema(QStringLiteral("TIPNOM")));
}

// Movements the dialogs accept are written, the history stands on the new row, the record follows
// and only what each type changes is refreshed.
TEST_F(KardexTest, acceptedMovementsAreWrittenAndRefreshed)
{
    const int numero = activoSinBaja();
    activa(numero);
    const DateTime fecha = DateTime::encodeDate(2027, 8, 2);
    guion[QString::fromLatin1(FormaRecursos::kKardexCambio)] = graba([fecha](VelaClientDataSet &e) {
        e.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha);
        e.field(QStringLiteral("CB_SALARIO")).setAsCurrency(Currency::fromInt(612));
    });
    k().agregaKardex(QStringLiteral("CAMBIO"));
    EXPECT_EQ(kardexServidor(numero, QStringLiteral("CAMBIO")) > 0, true);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_SALARIO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
              QStringLiteral("612"));
    EXPECT_EQ(registro.field(QStringLiteral("CB_SALARIO")).asCurrency(), Currency::fromInt(612));
    EXPECT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("CAMBIO"));
    EXPECT_EQ(his().field(QStringLiteral("CB_FECHA")).asDateTime(), fecha);
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{29, 271}}));
    EXPECT_EQ(reconexiones, 1);
    EXPECT_FALSE(dm->refrescoKardex().isSet());

    // A shift change re-reads the kardex and the record, and does not reconnect the screen.
    guion[QString::fromLatin1(FormaRecursos::kKardexTurno)] = graba([fecha](VelaClientDataSet &e) {
        e.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha + 1);
        e.field(QStringLiteral("CB_TURNO")).setAsString(QStringLiteral("NOCHE"));
    });
    k().agregaKardex(QStringLiteral("TURNO"));
    EXPECT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("TURNO"));
    EXPECT_EQ(reconexiones, 1);
    EXPECT_EQ(avisos.size(), 2u);

    // The general dialog where the user chose a salary change refreshes as a salary change does.
    guion[QString::fromLatin1(FormaRecursos::kKardexGeneral)] = graba([fecha](VelaClientDataSet &e) {
        e.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("CAMBIO"));
        e.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha + 2);
        e.field(QStringLiteral("CB_SALARIO")).setAsCurrency(Currency::fromInt(640));
    });
    k().agregaKardex(QString());
    EXPECT_EQ(registro.field(QStringLiteral("CB_SALARIO")).asCurrency(), Currency::fromInt(640));
    EXPECT_EQ(his().field(QStringLiteral("CB_FECHA")).asDateTime(), fecha + 2);
    EXPECT_EQ(reconexiones, 2);
}

// The deletion rules of hire and termination rows: only the hire of a rehire after the last
// termination goes, and a termination dated before the hire date stays.
TEST_F(KardexTest, hireAndTerminationDeletionRules)
{
    const int nunca = activoSinBaja();
    const int numero = dadoDeBaja();
    // The terminated employee comes back.
    activa(numero);
    const DateTime baja = registro.field(QStringLiteral("CB_FEC_BAJ")).asDateTime();
    const DateTime reingreso = baja + 40;
    guion[QString::fromLatin1(FormaRecursos::kKardexAlta)] = graba();
    k().aplicaKardexReingreso(reingreso);
    ASSERT_EQ(enServidor(QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
              QStringLiteral("S"));
    ASSERT_EQ(kardexServidor(numero, QStringLiteral("ALTA")), 2);
    activa(numero);

    const struct
    {
        int empleado;
        const char *tipo;
        bool ultimo; // the latest row of the type, else the first
        const char *mensaje;
    } cases[] = {
        {nunca, "ALTA", true, "No se Puede Borrar Registro de Alta del Empleado"},
        {numero, "ALTA", false, "No se Puede Borrar Registro de Alta por que existe una Baja Posterior"},
        {numero, "BAJA", true, "Fecha de Baja es Anterior a Reingreso del Empleado"},
        {numero, "ALTA", true, nullptr},
        // With the rehire gone the termination is after the hire date again.
        {numero, "BAJA", true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.empleado << " " << c.tipo << " " << c.ultimo);
        activa(c.empleado);
        const int antes = kardexServidor(c.empleado, QString::fromLatin1(c.tipo));
        his().setFilter(QStringLiteral("CB_TIPO = '%1'").arg(QString::fromLatin1(c.tipo)));
        his().setFiltered(true);
        c.ultimo ? his().last() : his().first();
        const RecordId fila = his().bookmark();
        his().setFiltered(false);
        his().gotoBookmark(fila);
        DialogScript script;
        script.answer({mrOk, mrOk});
        his().borrar();
        ASSERT_GE(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
        if (c.mensaje != nullptr) {
            ASSERT_EQ(script.shown().size(), 2u);
            EXPECT_EQ(script.shown().back().mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(kardexServidor(c.empleado, QString::fromLatin1(c.tipo)), antes);
        } else {
            EXPECT_EQ(kardexServidor(c.empleado, QString::fromLatin1(c.tipo)), antes - 1);
            EXPECT_FALSE(dm->refrescoKardex().isSet());
        }
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
              QStringLiteral("S"));
}

// A refused kardex write keeps the dialog's row in edit with the user's values after the
// reconcile box; nothing of what follows a written hire runs.
TEST_F(KardexTest, refusedWriteKeepsTheRowAndRunsNoFollowUp)
{
    const int numero = dadoDeBaja();
    activa(numero);
    globalesSi = {KardexRecursos::kGlobalSupervisores};
    VelaClientDataSet puestos;
    catalogo(puestos, QStringLiteral("cdsPuestos"),
             {{QStringLiteral("PU_CODIGO"), true}, {QStringLiteral("PU_CREASUP"), true}},
             {registro.field(QStringLiteral("CB_PUESTO")).asString() + QStringLiteral("|S")});
    // The rehire dated on the employee's first hire: the server already has that row.
    his().first();
    const DateTime primera = his().field(QStringLiteral("CB_FECHA")).asDateTime();
    ASSERT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("ALTA"));
    bool enEdicion = false;
    Currency salario;
    guion[QString::fromLatin1(FormaRecursos::kKardexAlta)] = [this, &enEdicion, &salario] {
        VelaClientDataSet &e = edit();
        e.field(QStringLiteral("CB_SALARIO")).setAsCurrency(Currency::fromInt(733));
        e.enviar();
        enEdicion = e.state() == DataSetState::Edit || e.state() == DataSetState::Insert;
        salario = e.field(QStringLiteral("CB_SALARIO")).asCurrency();
        return dm->refrescoKardex().isSet();
    };
    // A flag left over from another save says nothing about this one.
    dm->refrescoKardex().set();
    DialogScript script;
    script.answer(mrOk);
    k().aplicaKardexReingreso(primera);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(enEdicion);
    EXPECT_EQ(salario, Currency::fromInt(733));
    EXPECT_FALSE(dm->refrescoKardex().isSet());
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(supervisores.isEmpty());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
              QStringLiteral("N"));
    edit().cancel();

    // The same rehire on a free date is written, and then the position's supervisor is created.
    guion[QString::fromLatin1(FormaRecursos::kKardexAlta)] = graba();
    k().aplicaKardexReingreso(registro.field(QStringLiteral("CB_FEC_BAJ")).asDateTime() + 10);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
              QStringLiteral("S"));
    EXPECT_EQ(supervisores, QStringList{registro.field(QStringLiteral("CB_NOMBRES")).asString() + u' ' +
                                        registro.field(QStringLiteral("CB_APE_PAT")).asString() + u' ' +
                                        registro.field(QStringLiteral("CB_APE_MAT")).asString()});
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{29, 271, 85}}));
}

// A deletion reaches the server whatever was saved before it, and one shown as done was sent.
TEST_F(KardexTest, deletionAlwaysReachesTheServer)
{
    const int numero = activoSinBaja();
    activa(numero);
    // A save whose refresh nobody consumed leaves the flag set.
    k().setNuevoKardex(QStringLiteral("TURNO"));
    edit().field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 9, 1));
    edit().enviar();
    ASSERT_TRUE(dm->refrescoKardex().isSet());
    his().refrescar();
    ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QStringLiteral("TURNO"))));
    const int antes = kardexServidor(numero, QStringLiteral("TURNO"));
    DialogScript script;
    script.answer(mrOk);
    his().borrar();
    EXPECT_EQ(kardexServidor(numero, QStringLiteral("TURNO")), antes - 1);
    EXPECT_FALSE(his().locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                              QList<OleVariant>{DateTime::encodeDate(2027, 9, 1), QStringLiteral("TURNO")}));
    EXPECT_EQ(his().changeCount(), 0);

    // A deletion that cannot reach the server shows the failure and the row stays.
    k().setNuevoKardex(QStringLiteral("TURNO"));
    edit().field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 9, 2));
    edit().enviar();
    his().refrescar();
    ASSERT_TRUE(his().locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                             QList<OleVariant>{DateTime::encodeDate(2027, 9, 2), QStringLiteral("TURNO")}));
    const RecordId fila = his().bookmark();
    const int filas = his().recordCount();
    server->stop();
    script.answer(mrOk);
    EXPECT_THROW(his().borrar(), Error);
    EXPECT_EQ(his().recordCount(), filas);
    EXPECT_EQ(his().changeCount(), 0);
    EXPECT_TRUE(his().bookmarkValid(fila));
    EXPECT_FALSE(dm->refrescoKardex().isSet());
}

// A vacation closing is a new row of the vacation history, edited in its dialog; cancelled, it
// leaves nothing. (Deleting a vacation from the kardex goes through the vacation history against
// the server: VacacionesTest.)
TEST_F(KardexTest, aVacationClosingIsANewRowOfTheVacationHistory)
{
    const int numero = activoSinBaja();
    const DateTime fecha = DateTime::encodeDate(2027, 3, 8);
    activa(numero);
    VelaClientDataSet &vacaciones = dm->cdsHisVacacion();
    // The vacation history with the one vacation that the kardex row shadows.
    auto llenaVacaciones = [&vacaciones, numero, fecha] {
        vacaciones.close();
        vacaciones.init();
        vacaciones.addIntegerField(QStringLiteral("CB_CODIGO"));
        vacaciones.addDateField(QStringLiteral("VA_FEC_INI"));
        vacaciones.addIntegerField(QStringLiteral("VA_TIPO"));
        vacaciones.createTempDataset();
        vacaciones.append();
        vacaciones.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        vacaciones.field(QStringLiteral("VA_FEC_INI")).setAsDateTime(fecha);
        vacaciones.field(QStringLiteral("VA_TIPO")).setAsInteger(1);
        vacaciones.post();
        vacaciones.mergeChangeLog();
        // It stands for the history as read: connecting it does not fetch again.
        vacaciones.resetDataChange();
    };
    llenaVacaciones();
    k().agregaCierreVacacion();
    EXPECT_EQ(formas, QStringList{QString::fromLatin1(FormaRecursos::kEditHisVacacion)});
    EXPECT_EQ(vacaciones.recordCount(), 1);
    EXPECT_EQ(vacaciones.changeCount(), 0);
}

// An edit that changed nothing but the fixed perceptions still travels, and the note is left as it
// was at every save.
TEST_F(KardexTest, unchangedEditTravelsWithoutTouchingTheNote)
{
    const int numero = activoSinBaja();
    activa(numero);
    ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QStringLiteral("ALTA"))));
    const QString fecha = enServidor(
        QStringLiteral("SELECT MIN(CB_FECHA) FROM KARDEX WHERE CB_CODIGO = %1 AND CB_TIPO = 'ALTA'")
            .arg(numero));
    sqlExec(demo(),
            QStringLiteral("UPDATE KARDEX SET CB_NOTA = 'Nota' WHERE CB_CODIGO = ? AND CB_TIPO = 'ALTA'"),
            {numero});
    int escritos = 0;
    const QString percepcion = enServidor(QStringLiteral("SELECT MIN(TB_CODIGO) FROM OTRASPER"));
    guion[QString::fromLatin1(FormaRecursos::kKardexAlta)] = [this, &escritos, percepcion] {
        dm->estadoModulo().listaPercepFijas = percepcion;
        edit().edit();
        edit().enviar();
        escritos += dm->refrescoKardex().isSet() ? 1 : 0;
        return true;
    };
    his().modificar();
    his().modificar();
    EXPECT_EQ(escritos, 2);
    EXPECT_EQ(formas, (QStringList{QStringLiteral("KardexAlta"), QStringLiteral("KardexAlta")}));
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CB_NOTA FROM KARDEX WHERE CB_CODIGO = %1 AND CB_TIPO = 'ALTA' AND "
                                  "CB_FECHA = '%2'")
                       .arg(numero)
                       .arg(fecha)),
        QStringLiteral("Nota"));
    // The fixed perception went with the row, and the row's perceptions read it back.
    VelaClientDataSet &fijas = dm->cdsKar_Fija();
    fijas.conectar();
    EXPECT_EQ(recursosRenglones(fijas, {QStringLiteral("KF_CODIGO")}), QStringList{percepcion});
}

// The rehire: an active employee is refused, a non-rehireable one is asked (with the termination's
// note when it has one), and the hire row takes the employee's last conditions, with the variable
// salary only inside the termination's two-month period.
TEST_F(KardexTest, rehireChecksAndFillsTheHireRow)
{
    activa(activoSinBaja());
    {
        DialogScript script;
        script.answer(mrOk);
        k().procesaReingreso();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().mensaje,
                  QStringLiteral("El Empleado ") + nombre() +
                      QStringLiteral("\r\n NO ha Sido Dado de Baja \r\nNO se puede efectuar ReIngreso !!"));
        EXPECT_TRUE(formas.isEmpty());
    }
    const int numero = dadoDeBaja();
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_RECONTR = 'N', CB_PER_VAR = 35 WHERE CB_CODIGO = ?"),
            {numero});
    activa(numero);
    const DateTime baja = registro.field(QStringLiteral("CB_FEC_BAJ")).asDateTime();
    const QString pregunta =
        QString::fromUtf8("Este empleado esta marcado como No Recontratable %1 \r\n \r\n¿ Desea "
                          "Continuar con el Reingreso ?");
    for (const char *nota : {"", "Abandono"}) {
        SCOPED_TRACE(nota);
        sqlExec(demo(),
                QStringLiteral("UPDATE KARDEX SET CB_NOTA = ? WHERE CB_CODIGO = ? AND CB_TIPO = 'BAJA'"),
                {QString::fromLatin1(nota), numero});
        DialogScript script;
        script.answer(mrCancel);
        k().procesaReingreso();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().titulo, QString::fromUtf8("¡ Atención !"));
        EXPECT_EQ(script.shown().front().mensaje,
                  pregunta.arg(*nota == '\0'
                                   ? QString()
                                   : QStringLiteral("\r\n\r\nMotivo:  ") + QString::fromLatin1(nota)));
        EXPECT_TRUE(formas.isEmpty());
    }
    {
        DialogScript script;
        script.answer(mrOk);
        k().procesaReingreso();
        EXPECT_EQ(formas, QStringList{QString::fromLatin1(FormaRecursos::kKardexReingreso)});
        EXPECT_EQ(k().datosReingreso().baja, baja);
        EXPECT_EQ(k().datosReingreso().descripcion, QStringLiteral("%1: %2").arg(numero).arg(nombre()));
    }
    // The hire row of each date, left unsent.
    const struct
    {
        DateTime fecha;
        Currency perVar;
    } fechas[] = {
        {finBimestre(baja), Currency::fromInt(35)},
        {finBimestre(baja) + 1, Currency()},
    };
    for (const auto &f : fechas) {
        k().setNuevoKardex(QStringLiteral("ALTA"));
        k().setDatosReingreso(f.fecha);
        VelaClientDataSet &e = edit();
        EXPECT_EQ(e.field(QStringLiteral("CB_REINGRE")).asString(), QStringLiteral("S"));
        EXPECT_EQ(e.field(QStringLiteral("CB_FECHA")).asDateTime(), f.fecha);
        for (const char *campo : {"CB_FEC_ING", "CB_FEC_ANT", "CB_FECHA_2", "CB_FEC_CON"}) {
            EXPECT_EQ(e.field(QLatin1String(campo)).asDateTime(), f.fecha) << campo;
        }
        for (const char *campo : {"CB_PUESTO", "CB_TURNO", "CB_CLASIFI", "CB_PATRON", "CB_NIVEL1"}) {
            EXPECT_EQ(e.field(QLatin1String(campo)).asString(),
                      registro.field(QLatin1String(campo)).asString())
                << campo;
        }
        EXPECT_EQ(e.field(QStringLiteral("CB_SALARIO")).asCurrency(),
                  registro.field(QStringLiteral("CB_SALARIO")).asCurrency());
        EXPECT_EQ(e.field(QStringLiteral("CB_PER_VAR")).asCurrency(), f.perVar);
        e.cancel();
    }
}

// Choosing the type copies the employee's fields; a termination proposes its settlement payroll; a
// date before the hire date is refused with both dates; an IDSE batch needs its date.
TEST_F(KardexTest, newRowDefaultsCopiesAndChecks)
{
    activa(activoSinBaja());
    k().setNuevoKardex(QStringLiteral("CAMBIO"));
    VelaClientDataSet &e = edit();
    EXPECT_EQ(e.field(QStringLiteral("CB_CODIGO")).asInteger(), empleado);
    EXPECT_EQ(e.field(QStringLiteral("CB_FECHA")).asDateTime(), DateTime::encodeDate(2027, 7, 1));
    EXPECT_EQ(e.field(QStringLiteral("CB_NIVEL")).asInteger(), 5);
    EXPECT_EQ(e.field(QStringLiteral("CB_GLOBAL")).asString(), QStringLiteral("N"));
    for (const char *campo : {"CB_SALARIO", "CB_ZONA_GE", "CB_TABLASS", "CB_CLASIFI", "CB_FEC_ANT"}) {
        EXPECT_EQ(e.field(QLatin1String(campo)).displayText(),
                  registro.field(QLatin1String(campo)).displayText())
            << campo;
    }
    e.field(QStringLiteral("CB_FAC_INT")).setAsFloat(1.05);
    e.field(QStringLiteral("CB_SALARIO")).setAsCurrency(Currency::fromInt(420));
    EXPECT_EQ(e.field(QStringLiteral("CB_FAC_INT")).asFloat(), 0.0);

    const DateTime ingreso = registro.field(QStringLiteral("CB_FEC_ING")).asDateTime();
    e.field(QStringLiteral("CB_FECHA")).setAsDateTime(ingreso - 1);
    try {
        e.post();
        ADD_FAILURE() << "posted";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Fecha Movimiento [%1] Tiene que ser Mayor a Fecha de Alta del "
                                 "Empleado: %2")
                      .arg(fechaCorta(ingreso - 1), fechaCorta(ingreso)));
    }
    EXPECT_TRUE(e.isEditing());
    e.field(QStringLiteral("CB_FECHA")).setAsDateTime(ingreso + 30);
    e.field(QStringLiteral("CB_LOT_IDS")).setAsString(QStringLiteral("L-1"));
    EXPECT_THROW(e.post(), DataSetError);
    e.cancel();

    k().setNuevoKardex(QStringLiteral("BAJA"));
    EXPECT_EQ(e.field(QStringLiteral("CB_NOMYEAR")).asInteger(), 2027);
    const int nomina = registro.field(QStringLiteral("CB_NOMINA")).asInteger();
    EXPECT_EQ(e.field(QStringLiteral("CB_NOMTIPO")).asInteger(), nomina);
    EXPECT_EQ(e.field(QStringLiteral("CB_NOMNUME")).asInteger(), nomina + 10);
    EXPECT_EQ(e.field(QStringLiteral("CB_RECONTR")).asString(), QStringLiteral("S"));
    e.cancel();
}

// Reversing a termination with the rehires project removes its settlement payroll row.
TEST_F(KardexTest, terminationDeletionRemovesTheSettlement)
{
    const int numero = dadoDeBaja();
    proyectos = {4};
    sqlExec(
        demo(),
        QStringLiteral(
            "UPDATE KARDEX SET CB_NOMYEAR = 2026, CB_NOMTIPO = 1, CB_NOMNUME = 48 WHERE CB_CODIGO = ? AND "
            "CB_TIPO = 'BAJA'"),
        {numero});
    activa(numero);
    ASSERT_TRUE(k().kardexBuscaUltimo(QStringLiteral("BAJA")));
    ASSERT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("BAJA"));
    DialogScript script;
    script.answer(mrOk);
    his().borrar();
    EXPECT_EQ(kardexServidor(numero, QStringLiteral("BAJA")), 0);
    EXPECT_EQ(nomina->cargas, QStringList{QStringLiteral("%1:2026/48/1").arg(numero)});
    EXPECT_EQ(nomina->borrados, 1);
    EXPECT_EQ(cargasEmpleado, 1);
}

// The latest hire or movement of a type, in both orders, and the history left unfiltered.
TEST_F(KardexTest, latestMovementAndOrders)
{
    activa(dadoDeBaja());
    const int filas = his().recordCount();
    ASSERT_TRUE(k().kardexBuscaUltimo(QStringLiteral("BAJA")));
    EXPECT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("BAJA"));
    EXPECT_EQ(his().recordCount(), filas);
    EXPECT_FALSE(his().isFiltered());
    // A quote in the type is part of the code, never of the filter: only the hire matches.
    ASSERT_TRUE(k().kardexBuscaUltimo(QStringLiteral("X' or CB_TIPO <> '")));
    EXPECT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("ALTA"));
    EXPECT_FALSE(his().isFiltered());

    k().setOrdenKardex(OrdenKardex::eokDescendente);
    his().first();
    const DateTime primera = his().field(QStringLiteral("CB_FECHA")).asDateTime();
    his().last();
    EXPECT_GT(primera, his().field(QStringLiteral("CB_FECHA")).asDateTime());
    ASSERT_TRUE(k().kardexBuscaUltimo(QStringLiteral("BAJA")));
    EXPECT_EQ(his().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("BAJA"));
    // A fetch keeps the order.
    his().refrescar();
    his().first();
    EXPECT_EQ(his().field(QStringLiteral("CB_FECHA")).asDateTime(), primera);
    k().setOrdenKardex(OrdenKardex::eokAscendente);
    his().first();
    EXPECT_LT(his().field(QStringLiteral("CB_FECHA")).asDateTime(), primera);
}

// The tabulator of a classification and the fixed perceptions, found without regard to case.
TEST_F(KardexTest, tabulatorAndFixedPerceptionLists)
{
    VelaClientDataSet clasifi;
    VelaClientDataSet otras;
    catalogo(clasifi, QStringLiteral("cdsClasifi"),
             {{QStringLiteral("TB_CODIGO"), true},
              {QStringLiteral("TB_SALARIO"), false},
              {QStringLiteral("TB_OP1"), true},
              {QStringLiteral("TB_OP2"), true},
              {QStringLiteral("TB_OP3"), true},
              {QStringLiteral("TB_OP4"), true},
              {QStringLiteral("TB_OP5"), true}},
             {QStringLiteral("OPER|312.5|desp||PUNT||"), QStringLiteral("SUP|800|||||")});
    catalogo(otras, QStringLiteral("cdsOtrasPer"),
             {{QStringLiteral("TB_CODIGO"), true},
              {QStringLiteral("TB_ELEMENT"), true},
              {QStringLiteral("TB_MONTO"), false},
              {QStringLiteral("TB_TIPO"), false},
              {QStringLiteral("TB_TASA"), false},
              {QStringLiteral("TB_IMSS"), false},
              {QStringLiteral("TB_ISPT"), false},
              {QStringLiteral("TB_TOPE"), false}},
             {QString::fromUtf8("DESP|Despensa|150|0|0|3|1|0"),
              QString::fromUtf8("PUNT|Puntualidad|0|1|10|1|1|30")});
    std::vector<OtrasPer> lista;
    EXPECT_EQ(k().llenaListaTabulador(lista, QStringLiteral("oper")), Currency::fromDouble(312.5));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].codigo, QStringLiteral("DESP"));
    EXPECT_EQ(lista[0].imss, IMSSOtrasPer::ioDespensa);
    EXPECT_EQ(lista[1].tipo, TipoOtrasPer::toPorcentaje);
    EXPECT_EQ(lista[1].tope, Currency::fromInt(30));
    // The salary-range dialog's use of it: 90 % of salary plus perceptions, the perceptions kept.
    EXPECT_EQ(calculaRangoSalarial(Currency::fromInt(90), lista, Currency::fromDouble(312.5)),
              Currency::fromDouble(0.9 * (312.5 + 150 + 30) - 180));
    EXPECT_EQ(k().llenaListaTabulador(lista, QStringLiteral("NADA")), Currency());
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(k().getSalClasifi(QStringLiteral("sup")), Currency::fromInt(800));
    EXPECT_EQ(k().getSalClasifi(QStringLiteral("NADA")), Currency());
    k().llenaOtrasPer(lista);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].descripcion, QStringLiteral("Puntualidad"));
}

} // namespace cardo
