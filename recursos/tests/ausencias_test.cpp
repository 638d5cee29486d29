#include "recursos/incapacidades.h"
#include "recursos/permisos.h"

#include "appserver/core/sql_exec.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/dias_asistencia.h"
#include "recursos/kardex.h"
#include "recursos/tests/recursos_test_support.h"
#include "server_api/core/rest_settings.h"

namespace cardo {

// The attendance module of the tests: a leave's working days are its calendar days and a half,
// and its return date comes one day after the calendar one; every question is recorded.
class DiasAsistenciaPrueba final : public DiasAsistencia
{
public:
    double getVacaDiasGozar(int, DateTime, DateTime) override { return 0; }
    DateTime getVacaFechaRegreso(int, DateTime inicio, double, double &) override { return inicio; }
    double getPermisoDiasHabiles(int empleado, DateTime inicio, DateTime regreso) override
    {
        preguntas.append(QStringLiteral("dias %1 %2 %3").arg(empleado).arg(fecha(inicio), fecha(regreso)));
        return (regreso - inicio) + 0.5;
    }
    DateTime getPermisoFechaRegreso(int empleado, DateTime inicio, double dias, double &rango) override
    {
        preguntas.append(QStringLiteral("regreso %1 %2 %3").arg(empleado).arg(fecha(inicio)).arg(dias));
        rango = dias;
        return regresoFijo.isEmpty() ? inicio + dias + 1 : regresoFijo;
    }

    static QString fecha(DateTime d) { return formatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

    QStringList preguntas;
    DateTime regresoFijo; // the return date of every leave, when set
};

namespace {

DateTime dia(int mes, int d)
{
    return DateTime::encodeDate(2027, mes, d);
}

QString texto(const Field &f)
{
    return f.dataType() == FieldType::Date || isDateTimeType(f.dataType())
               ? DiasAsistenciaPrueba::fecha(f.asDateTime())
               : f.asString();
}

} // namespace

// Disabilities and leaves of employee 8 (none in the demo) against the stand-in; the incidence
// table is a small lookup of the test (INC and RT disabilities, PCG with pay, PSG without, FI for
// any class) and the attendance module is the fake above.
class AusenciasTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        empleado = 8;
        recursosLlenaIncidencias(incidencias, {{"INC", "Enfermedad general", 2, -1},
                                               {"RT", "Riesgo de trabajo", 2, -1},
                                               {"PCG", "Permiso con goce", 4, 0},
                                               {"PSG", "Permiso sin goce", 4, 1},
                                               {"FI", "Falta justificada", 1, -1}});
        recursosLlenaLookup(movKardex, QStringLiteral("cdsMovKardex"), QStringLiteral("TB_CODIGO"),
                            QStringLiteral("TB_SISTEMA"),
                            {QStringLiteral("INCA=S"), QStringLiteral("PERM=S"), QStringLiteral("CAMBIO=S")});
        ContextoRecursos &c = dm->contexto();
        c.tieneDerecho = [](int, int) { return true; };
        c.lookupTablas = [this](const QString &nombre) -> VelaLookupDataSet * {
            if (nombre == incidencias.name()) {
                return &incidencias;
            }
            return nombre == movKardex.name() ? &movKardex : nullptr;
        };
        c.globalBooleano = [this](int n) { return n == PermisosRecursos::kGlobalDiasHabiles && diasHabiles; };
        c.empleadoLookup = [this](int numero, QString &descripcion) {
            descripcion = enServidor(
                QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = %1")
                    .arg(numero));
            return !descripcion.isEmpty();
        };
        c.yearDefault = [] { return 2027; };
        c.periodoInicialTipoNomina = [](int tipo) { return tipo + 10; };
        auto fake = std::make_unique<DiasAsistenciaPrueba>();
        asistencia = fake.get();
        dm->setDiasAsistencia(std::move(fake));
        // Every call to the server reads the connection settings once: they count the requests.
        setRestSettingsSource([this, url = baseUrl] {
            ++peticiones;
            RestSettings settings;
            settings.serverUrl = url;
            settings.connectTimeoutMs = 5'000;
            settings.totalTimeoutMs = 60'000;
            return settings;
        });
    }

    VelaClientDataSet &incapacidades() { return dm->cdsHisIncapaci(); }
    VelaClientDataSet &permisos() { return dm->cdsHisPermiso(); }
    VelaClientDataSet &grid() { return dm->cdsGridIncapaci(); }
    PasesAusencia &pasesIncapacidad() { return dm->estado<EstadoIncapacidades>().pases; }
    PasesAusencia &pasesPermiso() { return dm->estado<EstadoPermisos>().pases; }

    // An absence already on the server, with its kardex movement.
    void guardaIncapacidad(int numero, DateTime inicio, int dias)
    {
        sqlExec(
            demo(),
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_SUA_INI, "
                           "IN_SUA_FIN, IN_TIPO) VALUES (?, ?, ?, ?, ?, ?, 'INC')"),
            {numero, inicio.toQDate(), dias, (inicio + dias).toQDate(), inicio.toQDate(),
             (inicio + dias).toQDate()});
        sqlExec(demo(),
                QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO) VALUES (?, ?, 'INCA')"),
                {numero, inicio.toQDate()});
    }
    void guardaPermiso(int numero, DateTime inicio, int dias)
    {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO PERMISO (CB_CODIGO, PM_FEC_INI, PM_DIAS, PM_FEC_FIN, PM_TIPO) "
                               "VALUES (?, ?, ?, ?, 'PCG')"),
                {numero, inicio.toQDate(), dias, (inicio + dias).toQDate()});
        sqlExec(demo(),
                QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO) VALUES (?, ?, 'PERM')"),
                {numero, inicio.toQDate()});
    }

    // "start-return" of each disability (or leave) of employee 8 on the server, and the dates of
    // its kardex movements of the kind.
    QString enServidor8(const char *tabla, const char *prefijo)
    {
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT %2FEC_INI, %2FEC_FIN, %2DIAS FROM %1 WHERE "
                                                     "CB_CODIGO = 8 ORDER BY %2FEC_INI")
                                          .arg(QLatin1String(tabla), QLatin1String(prefijo)));
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1-%2:%3")
                             .arg(q.value(0).toDate().toString(QStringLiteral("dd/MM")),
                                  q.value(1).toDate().toString(QStringLiteral("dd/MM")),
                                  q.value(2).toString()));
        }
        return filas.join(u' ');
    }
    QString kardex8(const char *tipo)
    {
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral(
                        "SELECT CB_FECHA FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = ? ORDER BY CB_FECHA"),
                    {QString::fromLatin1(tipo)});
        QStringList filas;
        while (q.next()) {
            filas.append(q.value(0).toDate().toString(QStringLiteral("dd/MM")));
        }
        return filas.join(u' ');
    }

    // A new disability typed in the history: start, days, type.
    void nuevaIncapacidad(DateTime inicio, int dias, const char *tipo = "INC")
    {
        incapacidades().conectar();
        incapacidades().append();
        incapacidades().field(QStringLiteral("IN_FEC_INI")).setAsDateTime(inicio);
        incapacidades().field(QStringLiteral("IN_DIAS")).setAsInteger(dias);
        incapacidades().field(QStringLiteral("IN_TIPO")).setAsString(QLatin1String(tipo));
    }
    void nuevoPermiso(DateTime inicio, int dias, const char *tipo = "PCG")
    {
        permisos().conectar();
        permisos().append();
        permisos().field(QStringLiteral("PM_FEC_INI")).setAsDateTime(inicio);
        permisos().field(QStringLiteral("PM_DIAS")).setAsFloat(dias);
        permisos().field(QStringLiteral("PM_TIPO")).setAsString(QLatin1String(tipo));
    }

    VelaLookupDataSet incidencias;
    VelaLookupDataSet movKardex;
    DiasAsistenciaPrueba *asistencia = nullptr;
    bool diasHabiles = false;
    int peticiones = 0;
};

// A new disability's dates follow its start and its days: 10 March for 5 days returns on 15 March
// with the same dates for the institute and the HR date on the start; 3 days move both returns.
TEST_F(AusenciasTest, disabilityDatesFollowStartAndDays)
{
    incapacidades().conectar();
    incapacidades().append();
    VelaClientDataSet &d = incapacidades();
    EXPECT_EQ(d.field(QStringLiteral("CB_CODIGO")).asInteger(), 8);
    EXPECT_EQ(texto(d.field(QStringLiteral("IN_FEC_INI"))), QStringLiteral("01/07/2027"));
    EXPECT_EQ(texto(d.field(QStringLiteral("IN_FEC_FIN"))), QStringLiteral("02/07/2027"));
    EXPECT_EQ(d.field(QStringLiteral("IN_NOMYEAR")).asInteger(), 2027);
    d.field(QStringLiteral("IN_DIAS")).setAsInteger(5);
    d.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(dia(3, 10));
    const auto fechas = [&d] {
        QStringList t;
        for (const char *c : {"IN_FEC_INI", "IN_FEC_FIN", "IN_SUA_INI", "IN_SUA_FIN", "IN_FEC_RH"}) {
            t.append(texto(d.field(QLatin1String(c))).left(5));
        }
        return t.join(u' ');
    };
    EXPECT_EQ(fechas(), QStringLiteral("10/03 15/03 10/03 15/03 10/03"));
    d.field(QStringLiteral("IN_DIAS")).setAsInteger(3);
    EXPECT_EQ(fechas(), QStringLiteral("10/03 13/03 10/03 13/03 10/03"));
    d.cancel();
}

// Bad input keeps the record in edit with what was typed and sends nothing.
TEST_F(AusenciasTest, badInputIsRefusedBeforeAnythingIsSent)
{
    incapacidades().conectar();
    permisos().conectar();
    peticiones = 0;
    const struct
    {
        const char *caso;
        std::function<void()> teclea;
        VelaClientDataSet *ds;
        const char *mensaje;
    } cases[] = {
        {"zero days", [this] { nuevaIncapacidad(dia(3, 10), 0); }, &incapacidades(),
         "Dias de Incapacidad debe ser mayor a 0"},
        {"no type", [this] { nuevaIncapacidad(dia(3, 10), 2, ""); }, &incapacidades(),
         "Tipo de Incapacidad no puede quedar vacío"},
        {"leave of zero days", [this] { nuevoPermiso(dia(6, 3), 0); }, &permisos(),
         "Días de Permiso Debe Ser Mayor Que Cero"},
        {"leave returning on its start",
         [this] {
             // The attendance calendar has no working day after it.
             diasHabiles = true;
             asistencia->regresoFijo = dia(6, 3);
             nuevoPermiso(dia(6, 3), 2);
             diasHabiles = false;
         },
         &permisos(), "Fecha de regreso debe ser mayor/igual a Fecha Inicio más 1 día"},
        {"leave without reason", [this] { nuevoPermiso(dia(6, 3), 2, ""); }, &permisos(),
         "No Se Ha Especificado Un Tipo de Permiso"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        c.teclea();
        try {
            c.ds->post();
            ADD_FAILURE() << "posted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(c.ds->state(), DataSetState::Insert);
        c.ds->cancel();
    }
    // An unknown code is refused at the field; the value typed before stays.
    nuevaIncapacidad(dia(3, 10), 2, "RT");
    try {
        incapacidades().field(QStringLiteral("IN_TIPO")).setAsString(QStringLiteral("XYZ"));
        ADD_FAILURE() << "accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("No Existe el Código de Tipo de Incidencia: XYZ"));
    }
    EXPECT_EQ(incapacidades().field(QStringLiteral("IN_TIPO")).asString(), QStringLiteral("RT"));
    EXPECT_EQ(incapacidades().field(QStringLiteral("IN_DIAS")).asInteger(), 2);
    EXPECT_EQ(incapacidades().state(), DataSetState::Insert);
    incapacidades().cancel();
    EXPECT_EQ(peticiones, 0);
    EXPECT_EQ(enServidor8("INCAPACI", "IN_"), QString());
}

// An overlap answered by the stand-in: the existing disability runs 05/03-12/03 and the new one
// 10/03 for 10 days. Adjusting the new one moves it to 12/03 for 8 days; adjusting the existing
// one sends it, found by its start, as 05/03 for 5 days; declining keeps the change pending; a new
// one inside the existing one cannot be moved past it.
TEST_F(AusenciasTest, disabilityOverlapIsAdjustedOnTheNewOrTheExistingOne)
{
    const struct
    {
        const char *caso;
        int inicio, dias;
        std::optional<bool> eleccion; // the choice dialog; nothing: not installed
        ModalResult respuesta;        // the question, when no choice dialog
        int pases;
        const char *servidor;
        const char *kardex;
        bool pendiente;
    } cases[] = {
        {"adjust the new one", 10, 10, std::nullopt, mrOk, 2, "05/03-12/03:7 12/03-20/03:8", "05/03 12/03",
         false},
        {"adjust the existing one", 10, 10, false, mrNone, 2, "05/03-10/03:5 10/03-20/03:10", "05/03 10/03",
         false},
        {"declined", 10, 10, std::nullopt, mrCancel, 1, "05/03-12/03:7", "05/03", true},
        {"inside the existing one", 6, 3, std::nullopt, mrOk, 1, "05/03-12/03:7", "05/03", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        sqlExec(demo(), QStringLiteral("DELETE FROM INCAPACI WHERE CB_CODIGO = 8"));
        sqlExec(demo(), QStringLiteral("DELETE FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = 'INCA'"));
        guardaIncapacidad(8, dia(3, 5), 7);
        incapacidades().close();
        std::vector<QString> elecciones;
        EstadoIncapacidades &e = dm->estado<EstadoIncapacidades>();
        e.escogeAjustar = {};
        if (c.eleccion) {
            e.escogeAjustar = [&elecciones, &c](const QString &caption, const QString &mensaje,
                                                DateTime existente, DateTime nueva) -> std::optional<bool> {
                elecciones.push_back(caption + u'|' + mensaje + u'|' +
                                     DiasAsistenciaPrueba::fecha(existente) + u'|' +
                                     DiasAsistenciaPrueba::fecha(nueva));
                return c.eleccion;
            };
        }
        nuevaIncapacidad(dia(3, c.inicio), c.dias);
        dm->refrescoKardex().clear();
        DialogScript boxes;
        if (c.respuesta != mrNone) {
            boxes.answer(c.respuesta);
        }
        if (QByteArray(c.caso) == "inside the existing one") {
            boxes.answer(mrOk);
        }
        incapacidades().enviar();
        EXPECT_EQ(pasesIncapacidad().pases, c.pases);
        EXPECT_EQ(enServidor8("INCAPACI", "IN_"), QLatin1String(c.servidor));
        EXPECT_EQ(kardex8("INCA"), QLatin1String(c.kardex));
        EXPECT_EQ(incapacidades().changeCount() > 0, c.pendiente);
        EXPECT_EQ(dm->refrescoKardex().isSet(), !c.pendiente);
        const QString humano =
            QStringLiteral("El empleado 8 ya tiene una incapacidad del 05/03/2027 al 12/03/2027");
        if (c.eleccion) {
            ASSERT_EQ(elecciones.size(), 1U);
            EXPECT_EQ(elecciones[0], QStringLiteral("Error al Registrar Incapacidad|") + humano +
                                         QStringLiteral("\r\n\r\n|05/03/2027|10/03/2027"));
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Registrar Incapacidad"));
            if (QByteArray(c.caso) == "inside the existing one") {
                EXPECT_TRUE(boxes.shown()[0].mensaje.startsWith(QStringLiteral("El empleado 8 ya tiene")));
                ASSERT_EQ(boxes.shown().size(), 2U);
                EXPECT_EQ(boxes.shown()[1].mensaje, QStringLiteral("NO se Pudo Ajustar Fechas"));
            } else {
                EXPECT_EQ(boxes.shown()[0].mensaje,
                          humano + QString::fromUtf8("\r\n\r\n¿ Desea Ajustar Fechas ?"));
                EXPECT_EQ(boxes.shown()[0].defaultBoton, MsgDlgBtn::mbCancel);
            }
        }
        if (c.pendiente) {
            // Still the values typed, ready to be corrected.
            EXPECT_EQ(texto(incapacidades().field(QStringLiteral("IN_FEC_INI"))).left(5),
                      DiasAsistenciaPrueba::fecha(dia(3, c.inicio)).left(5));
        }
        incapacidades().cancelUpdates();
    }
}

// A stand-in that keeps refusing: the new disability is moved off the first one onto a second
// one, and the loop ends after the first pass's one refusal had one more pass, with the error.
TEST_F(AusenciasTest, aServerThatKeepsRefusingEndsTheLoopWithItsError)
{
    guardaIncapacidad(8, dia(3, 5), 7);
    guardaIncapacidad(8, dia(3, 12), 3);
    nuevaIncapacidad(dia(3, 10), 10);
    DialogScript boxes;
    boxes.answer({mrOk, mrOk});
    incapacidades().enviar();
    EXPECT_EQ(pasesIncapacidad().pases, 2);
    ASSERT_EQ(boxes.shown().size(), 2U);
    EXPECT_EQ(boxes.shown()[1].botones.size(), 1U);
    EXPECT_EQ(boxes.shown()[1].mensaje,
              QStringLiteral("El empleado 8 ya tiene una incapacidad del 12/03/2027 al 15/03/2027"));
    EXPECT_EQ(incapacidades().changeCount() > 0, true);
    EXPECT_EQ(enServidor8("INCAPACI", "IN_"), QStringLiteral("05/03-12/03:7 12/03-15/03:3"));
    EXPECT_FALSE(dm->refrescoKardex().isSet());
    incapacidades().cancelUpdates();
}

// Leaves by calendar days: the return date follows start and days; a return date typed asks the
// attendance module for the working days, without computing the return date again.
TEST_F(AusenciasTest, leaveDaysAndReturnDateWithoutAndWithWorkingDays)
{
    for (const bool habiles : {false, true}) {
        SCOPED_TRACE(habiles);
        diasHabiles = habiles;
        asistencia->preguntas.clear();
        nuevoPermiso(dia(6, 3), 2);
        VelaClientDataSet &p = permisos();
        EXPECT_EQ(texto(p.field(QStringLiteral("PM_FEC_FIN"))),
                  habiles ? QStringLiteral("06/06/2027") : QStringLiteral("05/06/2027"));
        p.field(QStringLiteral("PM_FEC_FIN")).setAsDateTime(dia(6, 8));
        EXPECT_EQ(p.field(QStringLiteral("PM_DIAS")).asFloat(), 5.5);
        EXPECT_EQ(texto(p.field(QStringLiteral("PM_FEC_FIN"))), QStringLiteral("08/06/2027"));
        const QStringList esperadas = habiles ? QStringList{QStringLiteral("regreso 8 01/07/2027 0"),
                                                            QStringLiteral("regreso 8 01/07/2027 1"),
                                                            QStringLiteral("regreso 8 03/06/2027 1"),
                                                            QStringLiteral("regreso 8 03/06/2027 2"),
                                                            QStringLiteral("dias 8 03/06/2027 08/06/2027")}
                                              : QStringList{QStringLiteral("dias 8 03/06/2027 08/06/2027")};
        EXPECT_EQ(asistencia->preguntas, esperadas);
        p.cancel();
    }
}

// A class for which the reason does not fit clears it; a reason of any class stays.
TEST_F(AusenciasTest, leaveClassClearsAReasonThatDoesNotFit)
{
    const struct
    {
        const char *motivo;
        int clase;
        const char *queda;
    } cases[] = {{"PSG", 0, ""}, {"PSG", 1, "PSG"}, {"FI", 3, "FI"}, {"PCG", 4, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.motivo);
        nuevoPermiso(dia(6, 3), 1, c.motivo);
        permisos().field(QStringLiteral("PM_CLASIFI")).setAsInteger(c.clase);
        EXPECT_EQ(permisos().field(QStringLiteral("PM_TIPO")).asString(), QLatin1String(c.queda));
        permisos().cancel();
    }
    EXPECT_FALSE(PermisosRecursos(*dm).validarMotivoPermisos(QStringLiteral("NOHAY"), 0));
    EXPECT_TRUE(PermisosRecursos(*dm).validarMotivoPermisos(QString(), 2));
}

// An overlapping leave accepted for adjustment starts when the other returns and carries the
// working days of its new range; declined, it stays pending and nothing is written.
TEST_F(AusenciasTest, leaveOverlapTakesTheWorkingDaysOfTheAdjustedRange)
{
    guardaPermiso(8, dia(6, 1), 3);
    for (const ModalResult respuesta : {mrCancel, mrOk}) {
        SCOPED_TRACE(int(respuesta));
        nuevoPermiso(dia(6, 3), 3);
        asistencia->preguntas.clear();
        DialogScript boxes;
        boxes.answer(respuesta);
        permisos().enviar();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Registrar Permiso"));
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QString::fromUtf8("El empleado 8 ya tiene un permiso del 01/06/2027 al 04/06/2027\r\n\r\n¿ "
                                    "Desea Ajustar Fechas ?"));
        if (respuesta == mrCancel) {
            EXPECT_EQ(pasesPermiso().pases, 1);
            EXPECT_GT(permisos().changeCount(), 0);
            EXPECT_EQ(enServidor8("PERMISO", "PM_"), QStringLiteral("01/06-04/06:3"));
            permisos().cancelUpdates();
            continue;
        }
        EXPECT_EQ(pasesPermiso().pases, 2);
        EXPECT_EQ(asistencia->preguntas, QStringList{QStringLiteral("dias 8 04/06/2027 06/06/2027")});
        EXPECT_EQ(permisos().changeCount(), 0);
        EXPECT_EQ(enServidor8("PERMISO", "PM_"), QStringLiteral("01/06-04/06:3 04/06-06/06:2.5"));
        EXPECT_EQ(kardex8("PERM"), QStringLiteral("01/06 04/06"));
        EXPECT_TRUE(dm->refrescoKardex().isSet());
    }
}

// Loading a history asks the server for its rows and nothing more: no handler runs, nothing is
// pending.
TEST_F(AusenciasTest, loadingAHistoryFiresNoHandler)
{
    guardaIncapacidad(8, dia(3, 5), 7);
    guardaPermiso(8, dia(6, 1), 3);
    diasHabiles = true;
    for (VelaClientDataSet *ds : {&incapacidades(), &permisos()}) {
        SCOPED_TRACE(ds->name().toStdString());
        peticiones = 0;
        ds->conectar();
        EXPECT_EQ(peticiones, 1);
        EXPECT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->changeCount(), 0);
    }
    EXPECT_TRUE(asistencia->preguntas.isEmpty());
    EXPECT_EQ(texto(incapacidades().field(QStringLiteral("IN_FEC_FIN"))), QStringLiteral("12/03/2027"));
    EXPECT_EQ(texto(permisos().field(QStringLiteral("PM_FEC_FIN"))), QStringLiteral("04/06/2027"));
}

// Deleting a disability or a leave row of the kardex deletes it through its history, in one
// request that removes the absence and its movement together.
TEST_F(AusenciasTest, kardexDeletionGoesThroughTheAbsenceHistory)
{
    guardaIncapacidad(8, dia(3, 5), 7);
    guardaPermiso(8, dia(6, 1), 3);
    VelaClientDataSet &kardex = dm->cdsHisKardex();
    kardex.conectar();
    incapacidades().conectar();
    permisos().conectar();
    for (const auto &[tipo, fecha] : {std::pair{"INCA", dia(3, 5)}, std::pair{"PERM", dia(6, 1)}}) {
        SCOPED_TRACE(tipo);
        ASSERT_TRUE(kardex.locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                                  QList<OleVariant>{fecha, QString::fromLatin1(tipo)}));
        kardex.setDataChange();
        peticiones = 0;
        DialogScript boxes;
        boxes.answer(mrOk);
        kardex.borrar();
        // The history's save alone: no kardex deletion of its own follows.
        EXPECT_EQ(peticiones, 1);
        EXPECT_EQ(kardex8(tipo), QString());
        EXPECT_EQ(kardex.changeCount(), 0);
        EXPECT_FALSE(kardex.locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                                   QList<OleVariant>{fecha, QString::fromLatin1(tipo)}));
    }
    EXPECT_EQ(enServidor8("INCAPACI", "IN_"), QString());
    EXPECT_EQ(enServidor8("PERMISO", "PM_"), QString());
    EXPECT_FALSE(dm->refrescoKardex().isSet());
}

// The capture grid: a row declined stays pending with its message while the other row is saved;
// the save takes the kardex flag that it set (the kardex is read again instead), so that a later
// kardex deletion is never taken as already done; leaving the grid with a pending row drops it,
// leaving it with all saved flags the history.
TEST_F(AusenciasTest, captureGridSavesRowsAndTakesItsKardexFlag)
{
    guardaIncapacidad(8, dia(3, 5), 7);
    EstadoIncapacidades &e = dm->estado<EstadoIncapacidades>();
    const auto teclea = [this](int numero, DateTime inicio, int dias) {
        grid().append();
        grid().field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        EXPECT_EQ(grid().field(QStringLiteral("IN_DIAS")).asInteger(), 1);
        grid().field(QStringLiteral("IN_FEC_INI")).setAsDateTime(inicio);
        grid().field(QStringLiteral("IN_DIAS")).setAsInteger(dias);
        grid().field(QStringLiteral("IN_TIPO")).setAsString(QStringLiteral("RT"));
        grid().post();
    };
    bool guardar = false;
    e.abreGrid = [&] {
        teclea(5, dia(8, 2), 2);
        teclea(8, dia(3, 10), 4);
        DialogScript boxes;
        boxes.answer(mrCancel);
        grid().enviar();
        EXPECT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(grid().changeCount() > 0, true);
        ASSERT_TRUE(grid().locate(QStringLiteral("CB_CODIGO"), OleVariant(8)));
        EXPECT_EQ(IncapacidadesRecursos(*dm).mensajeRenglonGrid(),
                  QStringLiteral("El empleado 8 ya tiene una incapacidad del 05/03/2027 al 12/03/2027"));
        EXPECT_FALSE(dm->refrescoKardex().isSet());
        EXPECT_TRUE(dm->cdsHisKardex().hayQueRefrescar());
        if (guardar) {
            grid().edit();
            grid().field(QStringLiteral("IN_FEC_INI")).setAsDateTime(dia(3, 20));
            grid().post();
            grid().enviar();
            EXPECT_EQ(grid().changeCount(), 0);
        }
    };
    incapacidades().conectar();
    for (const bool g : {false, true}) {
        SCOPED_TRACE(g);
        guardar = g;
        avisos.clear();
        sqlExec(demo(), QStringLiteral("DELETE FROM INCAPACI WHERE CB_CODIGO = 5"));
        IncapacidadesRecursos(*dm).editarGridIncapaci();
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO = 5")), 1);
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 5 AND "
                                                "CB_TIPO = 'INCA' AND CB_FECHA = '2027-08-02'")),
                  1);
        EXPECT_EQ(enServidor8("INCAPACI", "IN_"),
                  g ? QStringLiteral("05/03-12/03:7 20/03-24/03:4") : QStringLiteral("05/03-12/03:7"));
        EXPECT_EQ(grid().changeCount(), 0);
        EXPECT_EQ(avisos, g ? std::vector<std::vector<int>>{{29}} : std::vector<std::vector<int>>{});
        EXPECT_TRUE(incapacidades().hayQueRefrescar());
    }
}

// The questions before a disability is posted: more days to subsidise than days, and a follow-up
// without the disability that it follows; Cancel abandons the post silently, OK posts it. The rate
// of a disability that did not end in a permanent one is 0.
TEST_F(AusenciasTest, questionsBeforeADisabilityIsPosted)
{
    sqlExec(demo(),
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_TIPO, "
                           "IN_MOTIVO) VALUES (8, '2027-03-05', 5, '2027-03-10', 'INC', 0)"));
    const QString subsidio = QString::fromUtf8(
        "Los días a subsidiar son mayores a los días de Incapacidad\r\n¿ Desea Continuar ?");
    const QString sinInicial = QString::fromUtf8(
        "No se encontró una Incapacidad Inicial o Subsecuente de tipo Riesgo de trabajo, que termine el "
        "09/03/2027\r\n\r\n¿ Desea Continuar ?");
    const struct
    {
        const char *caso;
        int inicio, subsidio, motivo;
        const char *tipo;
        ModalResult respuesta;
        QString pregunta;
        bool posteado;
    } cases[] = {
        {"more days to subsidise, cancelled", 20, 5, 0, "INC", mrCancel, subsidio, false},
        {"more days to subsidise, accepted", 20, 5, 0, "INC", mrOk, subsidio, true},
        {"follow-up of the initial one", 10, 0, 1, "INC", mrNone, QString(), true},
        {"follow-up of another type", 10, 0, 1, "RT", mrCancel, sinInicial, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        incapacidades().close();
        nuevaIncapacidad(dia(3, c.inicio), 3, c.tipo);
        incapacidades().field(QStringLiteral("IN_DIASSUB")).setAsInteger(c.subsidio);
        incapacidades().field(QStringLiteral("IN_MOTIVO")).setAsInteger(c.motivo);
        incapacidades().field(QStringLiteral("IN_TASA_IP")).setAsFloat(25);
        DialogScript boxes;
        if (c.respuesta != mrNone) {
            boxes.answer(c.respuesta);
        }
        try {
            incapacidades().post();
        } catch (const SilentAbort &) {
        }
        if (c.pregunta.isEmpty()) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown()[0].mensaje, c.pregunta);
            EXPECT_EQ(boxes.shown()[0].defaultBoton, MsgDlgBtn::mbCancel);
        }
        EXPECT_EQ(incapacidades().state() == DataSetState::Browse, c.posteado);
        if (c.posteado) {
            EXPECT_EQ(incapacidades().field(QStringLiteral("IN_TASA_IP")).asFloat(), 0.0);
            EXPECT_EQ(incapacidades().field(QStringLiteral("US_CODIGO")).asInteger(), 1);
            incapacidades().cancelUpdates();
        } else {
            incapacidades().cancel();
        }
    }
}

} // namespace cardo
