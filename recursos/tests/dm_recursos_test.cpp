#include "recursos/tests/recursos_test_support.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"

namespace cardo {

class DmRecursosTest : public RecursosEndToEndTest
{
protected:
    static QStringList columnas()
    {
        return QStringLiteral("KT_FEC_INI|TO_CODIGO|TO_DESCRIP|KT_REFEREN|KT_TALLA|KT_ACTIVO").split(u'|');
    }

    // A new delivery of the active employee, posted (not sent).
    void entrega(const QString &herramienta, const QString &referencia, const QString &talla = {})
    {
        VelaClientDataSet &ds = dm->cdsHisTools();
        ds.append();
        ds.field(QStringLiteral("TO_CODIGO")).setAsString(herramienta);
        ds.field(QStringLiteral("KT_REFEREN")).setAsString(referencia);
        if (!talla.isEmpty()) {
            ds.field(QStringLiteral("KT_TALLA")).setAsString(talla);
        }
        ds.post();
    }
};

// The history of the active employee, and again when another employee becomes the active one.
TEST_F(DmRecursosTest, historyFollowsTheActiveEmployee)
{
    const struct
    {
        int empleado;
        QStringList renglones;
    } cases[] = {
        {1,
         {QStringLiteral("09/Ene/2023|BOTAS|Botas de seguridad||27|S"),
          QStringLiteral("09/Ene/2023|CASCO|Casco|C-001||S"),
          QString::fromUtf8("02/Mar/2023|LENTES|Lentes de protección|||N")}},
        {8,
         {QStringLiteral("14/Feb/2023|BOTAS|Botas de seguridad||28|N"),
          QStringLiteral("14/Feb/2023|UNIF|Uniforme|U-020|G|S")}},
        {101, {}},
        {2,
         {QString::fromUtf8("01/Feb/2023|LENTES|Lentes de protección|||S"),
          QStringLiteral("01/Feb/2023|UNIF|Uniforme|U-014|M|S")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.empleado);
        empleado = c.empleado;
        dm->conectaHisTools();
        EXPECT_EQ(dm->empleadoHisTools(), c.empleado);
        EXPECT_EQ(recursosRenglones(dm->cdsHisTools(), columnas()), c.renglones);
    }
    // The same employee again: no fetch, the rows as the client holds them.
    dm->cdsHisTools().first();
    dm->cdsHisTools().edit();
    dm->cdsHisTools().field(QStringLiteral("KT_TALLA")).setAsString(QStringLiteral("XX"));
    dm->cdsHisTools().post();
    dm->conectaHisTools();
    EXPECT_EQ(dm->cdsHisTools().field(QStringLiteral("KT_TALLA")).asString(), QStringLiteral("XX"));
    dm->cdsHisTools().cancelUpdates();
}

// A new row takes the active employee, the default date, the tool on which the catalogue stands,
// "held" and no reference; the post checks the employee, clears the return of a held tool and
// records the session's user.
TEST_F(DmRecursosTest, newRowAndPostRules)
{
    empleado = 3;
    dm->conectaHisTools();
    ASSERT_TRUE(tools.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("GUANTE")));
    VelaClientDataSet &ds = dm->cdsHisTools();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 3);
    EXPECT_EQ(ds.field(QStringLiteral("KT_FEC_INI")).asDateTime(), DateTime::encodeDate(2027, 7, 1));
    EXPECT_EQ(ds.field(QStringLiteral("TO_CODIGO")).asString(), QStringLiteral("GUANTE"));
    EXPECT_EQ(ds.field(QStringLiteral("TO_DESCRIP")).asString(), QStringLiteral("Guantes"));
    EXPECT_EQ(ds.field(QStringLiteral("KT_ACTIVO")).asString(), QStringLiteral("S"));
    EXPECT_EQ(ds.field(QStringLiteral("KT_REFEREN")).asString(), QString());
    ds.cancel();

    const struct
    {
        int numero;
        const char *activo;
        const char *error;
        bool conDevolucion;
    } cases[] = {
        {0, "S", "No puede quedar vacio el Número de Empleado", false},
        {-4, "N", "No puede quedar vacio el Número de Empleado", false},
        {3, "S", "", false},
        {3, "N", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(c.numero);
        ds.field(QStringLiteral("KT_ACTIVO")).setAsString(QLatin1String(c.activo));
        ds.field(QStringLiteral("KT_FEC_FIN")).setAsDateTime(DateTime::encodeDate(2027, 7, 2));
        ds.field(QStringLiteral("KT_MOT_FIN")).setAsString(QStringLiteral("DESG"));
        ds.field(QStringLiteral("KT_REFEREN")).clear();
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(77);
        if (*c.error != '\0') {
            try {
                ds.post();
                ADD_FAILURE() << "post accepted";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
            }
            ds.cancel();
            continue;
        }
        ds.post();
        EXPECT_EQ(ds.field(QStringLiteral("KT_FEC_FIN")).isNull(), !c.conDevolucion);
        EXPECT_EQ(ds.field(QStringLiteral("KT_MOT_FIN")).asString(),
                  c.conDevolucion ? QStringLiteral("DESG") : QString());
        EXPECT_FALSE(ds.field(QStringLiteral("KT_REFEREN")).isNull());
        EXPECT_EQ(ds.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
        ds.cancelUpdates();
    }
}

// Add, modify and delete reach the server; each send tells the shell of tools and loans.
TEST_F(DmRecursosTest, addModifyDeleteAreSaved)
{
    empleado = 5;
    dm->conectaHisTools();
    VelaClientDataSet &ds = dm->cdsHisTools();
    entrega(QStringLiteral("UNIF"), QStringLiteral("U-100"), QStringLiteral("CH"));
    {
        DialogScript ninguno;
        ds.enviar();
        for (const ShownDialog &b : ninguno.shown()) {
            ADD_FAILURE() << b.mensaje.toStdString();
        }
    }
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT KT_TALLA || '/' || KT_ACTIVO || '/' || US_CODIGO || '/' || "
                                  "KT_FEC_INI FROM KAR_TOOL WHERE CB_CODIGO = 5 AND TO_CODIGO = 'UNIF'")),
        QStringLiteral("CH/S/1/2027-07-01"));

    ASSERT_TRUE(ds.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("UNIF")));
    ds.edit();
    ds.field(QStringLiteral("KT_ACTIVO")).setAsString(QStringLiteral("N"));
    ds.field(QStringLiteral("KT_FEC_FIN")).setAsDateTime(DateTime::encodeDate(2027, 8, 3));
    ds.field(QStringLiteral("KT_MOT_FIN")).setAsString(QStringLiteral("EXTRAV"));
    ds.post();
    {
        DialogScript ninguno;
        ninguno.answer(mrOk);
        ds.enviar();
        for (const ShownDialog &b : ninguno.shown()) {
            ADD_FAILURE() << b.mensaje.toStdString();
        }
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT KT_ACTIVO || '/' || KT_FEC_FIN || '/' || KT_MOT_FIN FROM "
                                        "KAR_TOOL WHERE CB_CODIGO = 5 AND TO_CODIGO = 'UNIF'")),
              QStringLiteral("N/2027-08-03/EXTRAV"));

    {
        DialogScript boxes;
        boxes.answer(mrOk);
        ASSERT_TRUE(ds.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("UNIF")));
        ds.borrar();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 5")), 1);
    EXPECT_EQ(ds.recordCount(), 1);
    const std::vector<int> herramientasPrestamos{DmRecursos::kEntidadTools, DmRecursos::kEntidadPrestamos};
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{herramientasPrestamos, herramientasPrestamos,
                                                     herramientasPrestamos}));
    // Nothing pending: no call, no notice.
    ds.enviar();
    EXPECT_EQ(avisos.size(), 3u);
}

// Refusals come back through reconcile: a delivery made twice, a tool lent to another employee
// (the user goes on, or not).
TEST_F(DmRecursosTest, refusedSavesAreReconciled)
{
    const QString prestada =
        QString::fromUtf8("La Herramienta CASCO Referencia C-001 está Prestada al Empleado 1\r\n\r\n¿ Desea "
                          "Continuar ?");
    const struct
    {
        const char *nombre;
        int empleado;
        const char *herramienta;
        const char *referencia;
        DateTime fecha;
        std::vector<ModalResult> respuestas;
        const char *titulo;
        QString mensaje;
        int filasEnServidor; // rows of the employee's tool afterwards
        int pendientes;
    } cases[] = {
        {"duplicate",
         1,
         "CASCO",
         "C-001",
         DateTime::encodeDate(2023, 1, 9),
         {mrOk},
         "Error",
         QString::fromUtf8("¡ Esta Herramienta ya fué Entregada !\r\nEmpleado: 1\r\nHerramienta: CASCO\r\n"
                           "Fecha: 09/Ene/23\r\nReferencia: C-001"),
         1,
         1},
        {"lent, the user stops",
         2,
         "CASCO",
         "C-001",
         DateTime::encodeDate(2027, 7, 1),
         {mrCancel},
         "Advertencia",
         prestada,
         0,
         1},
        {"lent, the user goes on",
         2,
         "CASCO",
         "C-001",
         DateTime::encodeDate(2027, 7, 1),
         {mrOk},
         "Advertencia",
         prestada,
         1,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        empleado = c.empleado;
        dm->conectaHisTools();
        VelaClientDataSet &ds = dm->cdsHisTools();
        ds.append();
        ds.field(QStringLiteral("TO_CODIGO")).setAsString(QLatin1String(c.herramienta));
        ds.field(QStringLiteral("KT_REFEREN")).setAsString(QLatin1String(c.referencia));
        ds.field(QStringLiteral("KT_FEC_INI")).setAsDateTime(c.fecha);
        ds.post();
        DialogScript boxes;
        for (const ModalResult r : c.respuestas) {
            boxes.answer(r);
        }
        ds.enviar();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QLatin1String(c.titulo));
        EXPECT_EQ(boxes.shown()[0].mensaje, c.mensaje);
        EXPECT_EQ(ds.changeCount(), c.pendientes);
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = %1 AND "
                                                "TO_CODIGO = '%2'")
                                     .arg(c.empleado)
                                     .arg(QLatin1String(c.herramienta))),
                  c.filasEnServidor);
        EXPECT_EQ(dm->operacion(),
                  c.pendientes == 0 ? OperacionConflicto::ocIgnorar : OperacionConflicto::ocReportar);
        ds.cancelUpdates();
    }
}

// The other refusals of the tools reconcile routine: the standard text for anything but a key
// violation, and the charge or loan that a return could not record.
TEST_F(DmRecursosTest, toolsReconcileMessages)
{
    empleado = 8;
    dm->conectaHisTools();
    VelaClientDataSet &ds = dm->cdsHisTools();
    ASSERT_TRUE(ds.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("BOTAS")));
    const struct
    {
        const char *error;
        QString mensaje;
    } cases[] = {
        {"El empleado no existe", QStringLiteral("El empleado no existe")},
        {"Violation of PRIMARY KEY constraint 'PK_PCAR_ABO'. Cannot insert duplicate key",
         QString::fromUtf8("¡ Error al Registrar Cargo!\r\nEmpleado: 8\r\nHerramienta: BOTAS\r\nFecha "
                           "Devolución: 30/Ago/23\r\nMot. Devolución: EXTRAV")},
        {"Violation of PRIMARY KEY constraint 'PK_PRESTAMO'. Cannot insert duplicate key",
         QString::fromUtf8("¡ Error al Registrar Préstamo!\r\nEmpleado: 8\r\nHerramienta: BOTAS\r\nFecha "
                           "Devolución: 30/Ago/23\r\nMot. Devolución: EXTRAV")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        DialogScript boxes;
        boxes.answer(mrOk);
        EXPECT_EQ(dm->reconciliaTools(ds, {QLatin1String(c.error), QString()}, ReconcileAction::Cancel),
                  ReconcileAction::Cancel);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(boxes.shown()[0].mensaje, c.mensaje);
    }
}

// The change notices that make the history stale.
TEST_F(DmRecursosTest, changeNoticesFlagTheHistory)
{
    const struct
    {
        std::vector<int> entidades;
        TipoEstado estado;
        bool refresca;
    } cases[] = {
        {{}, TipoEstado::stEmpleado, true},
        {{}, TipoEstado::stSistema, false},
        {{DmRecursos::kEntidadTools}, TipoEstado::stNinguno, true},
        {{33, 57}, TipoEstado::stNinguno, false},
        // A change of the active employee's screens makes every history of that employee stale.
        {{33, 57}, TipoEstado::stEmpleado, true},
    };
    for (const auto &c : cases) {
        dm->cdsHisTools().resetDataChange();
        dm->notifyDataChange(c.entidades, c.estado);
        EXPECT_EQ(dm->cdsHisTools().hayQueRefrescar(), c.refresca);
    }
}

} // namespace cardo
