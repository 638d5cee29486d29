/*
 * Prepares the world in which the payroll module is tested and offers helpers to change it and
 * look at the results. Set-up opens the demo week, signs in, copies the active period and the
 * catalogues into the fixture, and builds the module on a set of callbacks. Those callbacks read
 * the fixture's members when they are called, so a test can change the period, the group or a
 * scripted answer and the module sees it at once. Catalogue helpers change the client's copies and
 * leave the database alone, while the SQL helpers work on the stored tables.
 */
#include "nomina/tests/nomina_test_support.h"
#include "appserver/tests/semana_abierta_prueba.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "server_api/nomina/api_cliente_nomina.h"

namespace cardo {

// Builds the data set from nothing on each call, so it can be used again to replace the employee,
// and whatever it held before is lost. An empty date is not written and the field stays null.
void nominaTestEmpleado(ClientDataSet &ds, int numero, const QString &activo, int nomina, int nomYear,
                        int nomTipo, int nomNume, DateTime baja, DateTime cambioNomina)
{
    ds.close();
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::String, 1});
    ds.addFieldDef({QStringLiteral("CB_NOMINA"), FieldType::SmallInt, 0});
    ds.addFieldDef({QStringLiteral("CB_NOMYEAR"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("CB_NOMTIPO"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("CB_NOMNUME"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("CB_FEC_BAJ"), FieldType::Date, 0});
    ds.addFieldDef({QStringLiteral("CB_FEC_NOM"), FieldType::Date, 0});
    ds.createDataSet();
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
    ds.field(QStringLiteral("CB_ACTIVO")).setAsString(activo);
    ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(nomina);
    ds.field(QStringLiteral("CB_NOMYEAR")).setAsInteger(nomYear);
    ds.field(QStringLiteral("CB_NOMTIPO")).setAsInteger(nomTipo);
    ds.field(QStringLiteral("CB_NOMNUME")).setAsInteger(nomNume);
    if (!baja.isEmpty()) {
        ds.field(QStringLiteral("CB_FEC_BAJ")).setAsDateTime(baja);
    }
    if (!cambioNomina.isEmpty()) {
        ds.field(QStringLiteral("CB_FEC_NOM")).setAsDateTime(cambioNomina);
    }
    ds.post();
    // The row becomes base data, so the record does not look like one with changes waiting to be
    // saved.
    ds.mergeChangeLog();
}

namespace {

// Takes the first ten characters as an ISO date, so "2024-01-15 00:00:00" and "2024-01-15" give
// the same day whatever form the driver returns.
DateTime nomTestFecha(const QVariant &v)
{
    return DateTime::fromQDate(QDate::fromString(v.toString().left(10), Qt::ISODate));
}

} // namespace

// The order matters: the database and session come first, then the period and catalogues read from
// them, and the module last, once the data that its callbacks use is in place.
void NominaEndToEndTest::SetUp()
{
    EndToEndTest::SetUp();
    demoSemanaAbiertaSinCalcular(demo());
    // Installed before the module exists, so that messages of the data set layer are recorded by
    // the fixture's script.
    DataSetDialogs::install(&dialogos);
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT PE_YEAR, PE_FEC_INI, PE_FEC_FIN, PE_ASI_INI, PE_ASI_FIN, "
                                       "PE_STATUS FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    ASSERT_TRUE(q.next());
    // This is a copy. A test that updates PERIODO in the database leaves these values as they
    // were, and so can make the server and the client disagree on purpose.
    periodo.year = q.value(0).toInt();
    periodo.tipo = 1;
    periodo.numero = 3;
    periodo.inicio = nomTestFecha(q.value(1));
    periodo.fin = nomTestFecha(q.value(2));
    periodo.inicioAsis = nomTestFecha(q.value(3));
    periodo.finAsis = nomTestFecha(q.value(4));
    periodo.status = StatusPeriodo(q.value(5).toInt());
    periodo.debeTimbrar = QStringLiteral("S");

    // Besides number and name, the columns carry the switches and values for the lower limit, the
    // upper limit and the access groups, which the helpers below edit.
    const TableDef concepto = tablaDef(
        "CONCEPTO",
        {columna("CO_NUMERO", FieldType::Integer, 0, true), columna("CO_DESCRIP", FieldType::String, 30),
         columna("CO_TIPO", FieldType::SmallInt), columna("CO_ACTIVO", FieldType::String, 1),
         columna("CO_VER_INF", FieldType::String, 1), columna("CO_LIM_INF", FieldType::Float),
         columna("CO_VER_SUP", FieldType::String, 1), columna("CO_LIM_SUP", FieldType::Float),
         columna("CO_VER_ACC", FieldType::String, 1), columna("CO_GPO_ACC", FieldType::String, 255)},
        {QStringLiteral("CO_NUMERO")});
    conceptos.setName(QStringLiteral("cdsConceptos"));
    conceptos.setData(DataSetOperations::readTable(demo(), concepto));
    // The name is put together by the database. COALESCE is needed because joining a null yields
    // null and would lose the whole name; without a second surname, "Ruiz" and "Ana" give "Ruiz ,
    // Ana".
    const TableDef empleadoDef = tablaDef(
        "EMPLEADO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false,
                 QStringLiteral("CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES")),
         columna("CB_ACTIVO", FieldType::String, 1), columna("CB_NOMINA", FieldType::SmallInt)},
        {QStringLiteral("CB_CODIGO")});
    empleados.setData(DataSetOperations::readTable(demo(), empleadoDef));
    tiposPrestamo.setName(QStringLiteral("cdsTPresta"));
    tiposPrestamo.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 1});
    tiposPrestamo.addFieldDef({QStringLiteral("TB_CONCEPT"), FieldType::Integer, 0});
    tiposPrestamo.createDataSet();
    for (const auto &[codigo, concepto] : {std::pair{"P", 70}, std::pair{"A", 74}}) {
        tiposPrestamo.append();
        tiposPrestamo.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
        tiposPrestamo.field(QStringLiteral("TB_CONCEPT")).setAsInteger(concepto);
        tiposPrestamo.post();
    }
    tiposPrestamo.mergeChangeLog();

    // Payroll type 1, with no last payroll and neither a termination nor a change date.
    nominaTestEmpleado(empleadoActivo, 1, QStringLiteral("S"), 1, 0, 0, 0, DateTime(), DateTime());
    // The lambdas that capture this hold a pointer to the fixture, so the module must not outlive
    // it.
    ContextoNomina c;
    c.cdsEmpleado = [this] { return &empleadoActivo; };
    c.empresa = [] { return demoAdmin(); };
    c.empleado = [this] { return empleado; };
    c.usuario = [] { return 1; };
    c.grupoActivo = [this] { return grupo; };
    c.fechaDefault = [this] { return periodo.inicio; };
    // Rights are granted unless their index is listed in sinDerechos; the second argument plays no
    // part.
    c.tieneDerecho = [this](int indice, int) {
        return std::find(sinDerechos.begin(), sinDerechos.end(), indice) == sinDerechos.end();
    };
    c.periodoActivo = [this] { return periodo; };
    c.cargaActivosPeriodo = [this](VelaParams &p) { activos(p); };
    c.cargaActivosTodos = [this](VelaParams &p) { activos(p); };
    // The same 200 answers for whichever global number is asked.
    c.globalEntero = [](int) { return 200; };
    // Moves the shared employee lookup to the row and returns that data set, or null for an
    // unknown number. The caller reads the current row, which the next lookup will move.
    c.empleadoLookup = [this](int numero) -> ClientDataSet * {
        return empleados.locate(QStringLiteral("CB_CODIGO"), numero) ? &empleados : nullptr;
    };
    c.nombreUsuario = [this](int usuario) {
        return sqlScalar(sistema(), QStringLiteral("SELECT US_NOMBRE FROM USUARIO WHERE US_CODIGO = ?"),
                         {usuario})
            .toString();
    };
    // Just the concepts catalogue is known by name; other names get null.
    c.dataSetCatalogos = [this](const QString &nombre) -> VelaClientDataSet * {
        return nombre == QLatin1String("cdsConceptos") ? &conceptos : nullptr;
    };
    c.tiposPrestamo = [this] { return &tiposPrestamo; };
    // Employee 1 gets P-000 with status 1 and P-001 with status 0, and the amount capture is
    // expected to pick P-001. Other employees get a packet with the columns and no rows, not a
    // null value.
    c.prestamosEmpleado = [](int numero) -> OleVariant {
        ClientDataSet prestamos;
        prestamos.addFieldDef({QStringLiteral("PR_TIPO"), FieldType::String, 1});
        prestamos.addFieldDef({QStringLiteral("PR_REFEREN"), FieldType::String, 8});
        prestamos.addFieldDef({QStringLiteral("PR_STATUS"), FieldType::SmallInt, 0});
        prestamos.createDataSet();
        if (numero == 1) {
            for (const auto &[referencia, status] : {std::pair{"P-000", 1}, std::pair{"P-001", 0}}) {
                prestamos.append();
                prestamos.field(QStringLiteral("PR_TIPO")).setAsString(QStringLiteral("P"));
                prestamos.field(QStringLiteral("PR_REFEREN")).setAsString(QString::fromLatin1(referencia));
                prestamos.field(QStringLiteral("PR_STATUS")).setAsInteger(status);
                prestamos.post();
            }
        }
        prestamos.mergeChangeLog();
        return OleVariant::fromByteArray(prestamos.data());
    };
    c.avisaCambio = [this](const std::vector<int> &entidades) { avisos.push_back(entidades); };
    c.buscaNuevoPeriodo = [this](int tipo, int numero) { nuevosPeriodos.emplace_back(tipo, numero); };
    // Keeps the text of the question and gives the answer the test has scripted, which is to
    // cancel unless changed.
    c.confirmaBorrarNomina = [this](const QString &mensaje) {
        borrados.append(mensaje);
        return respuestaBorrar;
    };
    c.preguntaFaltaRepetida = [this](const FilaRepetida &fila) {
        faltasPreguntadas.push_back(fila);
        return respuestaFalta;
    };
    // The context moves into the module, so later changes to a callback have to go through
    // dm->contexto().
    dm = std::make_unique<DmNomina>(std::move(c));
}

// Undoes the set-up backwards. The module goes first because its callbacks point into the fixture,
// then the dialogs are uninstalled before their object dies, and the base closes last.
void NominaEndToEndTest::TearDown()
{
    dm.reset();
    DataSetDialogs::install(nullptr);
    EndToEndTest::TearDown();
}

// Reads the fixture's period at the moment of the call, so parameters filled earlier do not follow
// a later change.
void NominaEndToEndTest::activos(VelaParams &p) const
{
    p.addInteger(QStringLiteral("Year"), periodo.year);
    p.addInteger(QStringLiteral("Tipo"), periodo.tipo);
    p.addInteger(QStringLiteral("Numero"), periodo.numero);
    p.addInteger(QStringLiteral("Clasifi"), 1);
}

// An amount sits in one of the two columns with 0 in the other, so the sum gives it without
// knowing the side: 75 + 0 is 75. A stored zero returns 0, distinct from the -1 for no row.
double NominaEndToEndTest::montoGuardado(int empleadoNumero, int concepto, int numero)
{
    const QVariant v =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MO_PERCEPC + MO_DEDUCCI FROM MOVIMIEN WHERE CB_CODIGO = ? AND "
                                 "CO_NUMERO = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                  {empleadoNumero, concepto, numero});
    return v.isValid() ? v.toDouble() : -1.0;
}

// Writes a history record straight into the table, past the server's own checks.
void NominaEndToEndTest::kardexTipoNomina(int empleadoNumero, DateTime fecha, int tipo)
{
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NOMINA) VALUES (?, ?, 'TIPNOM', ?)"),
            {empleadoNumero, fecha.toQDate().toString(Qt::ISODate), tipo});
}

// Turns on both limits in the client's catalogue. The server reads its own CONCEPTO table, so a
// test about saving has to update that as well.
void NominaEndToEndTest::conceptoLimites(int concepto, double minimo, double maximo)
{
    ASSERT_TRUE(conceptos.locate(QStringLiteral("CO_NUMERO"), concepto));
    conceptos.edit();
    conceptos.field(QStringLiteral("CO_VER_INF")).setAsString(QStringLiteral("S"));
    conceptos.field(QStringLiteral("CO_LIM_INF")).setAsFloat(minimo);
    conceptos.field(QStringLiteral("CO_VER_SUP")).setAsString(QStringLiteral("S"));
    conceptos.field(QStringLiteral("CO_LIM_SUP")).setAsFloat(maximo);
    conceptos.post();
    conceptos.mergeChangeLog();
}

// Appends without looking for the number first, so callers pass one that the catalogue does not
// have, such as 900 plus the type.
void NominaEndToEndTest::conceptoTipo(int concepto, int tipo, const QString &descripcion)
{
    conceptos.append();
    conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(concepto);
    conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(descripcion);
    conceptos.field(QStringLiteral("CO_TIPO")).setAsInteger(tipo);
    conceptos.field(QStringLiteral("CO_ACTIVO")).setAsString(QStringLiteral("S"));
    conceptos.post();
    conceptos.mergeChangeLog();
}

// Turns on the access check and sets the groups text; like the limits, it touches just the
// client's copy.
void NominaEndToEndTest::conceptoGrupos(int concepto, const QString &grupos)
{
    ASSERT_TRUE(conceptos.locate(QStringLiteral("CO_NUMERO"), concepto));
    conceptos.edit();
    conceptos.field(QStringLiteral("CO_VER_ACC")).setAsString(QStringLiteral("S"));
    conceptos.field(QStringLiteral("CO_GPO_ACC")).setAsString(grupos);
    conceptos.post();
    conceptos.mergeChangeLog();
}

// The period's rows are loaded to get the columns the server expects. They stay unchanged, so the
// delta returned holds the appended row alone. The amount goes under earnings whatever the type of
// the concept.
OleVariant NominaEndToEndTest::deltaMonto(int numero, int concepto, double monto)
{
    OleVariant totales;
    ClientDataSet ds;
    ds.setData(APIClienteNomina::getSingleton()
                   .getMovMontos(demoAdmin(), 1, periodo.year, 1, numero, totales)
                   .toByteArray());
    ds.append();
    ds.field(QStringLiteral("PE_YEAR")).setAsInteger(periodo.year);
    ds.field(QStringLiteral("PE_TIPO")).setAsInteger(1);
    ds.field(QStringLiteral("PE_NUMERO")).setAsInteger(numero);
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(concepto);
    ds.field(QStringLiteral("MO_REFEREN")).setAsString(QString());
    ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(monto));
    ds.post();
    return OleVariant::fromByteArray(ds.delta());
}

// Reads the packet itself instead of a data set, to see what the server would receive. A new row
// of concept 5 with no OPERACION gives the pair (5, -1).
std::vector<std::pair<int, int>> NominaEndToEndTest::operacionesDelDelta(const OleVariant &delta)
{
    const PacketContent p = DataPacket::decode(delta.toByteArray());
    std::vector<std::pair<int, int>> filas;
    const int concepto = campoDelPaquete(p, "CO_NUMERO");
    const int operacion = campoDelPaquete(p, "OPERACION");
    for (ColumnStore::Slot slot = 0; slot < p.rows.slotCount(); ++slot) {
        // Rows of other statuses are not captures to save, so they are left out of the result.
        if (p.status[slot] != DeltaStatus::Inserted && p.status[slot] != DeltaStatus::Modified) {
            continue;
        }
        const QVariant op = valorFinalDelPaquete(p, operacion, slot);
        filas.emplace_back(valorFinalDelPaquete(p, concepto, slot).toInt(), op.isNull() ? -1 : op.toInt());
    }
    return filas;
}

} // namespace cardo
