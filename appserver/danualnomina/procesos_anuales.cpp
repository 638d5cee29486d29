/*
 * Checks and applies the yearly payroll processes, and answers the net and gross calculator and
 * the employee lists of the pay processes. A process goes first through revisa, which reads the
 * company's database and throws on a refusal, and then through aplica, which writes and repeats
 * none of those checks, so the order matters. Both unpack the same parameter list and look values
 * up by name. The handlers keep a pointer to the storage or to the rights table, which must
 * outlive the rows.
 */
#include "appserver/danualnomina/procesos_anuales.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/nomina/procesos_periodo_nomina.h"
#include "foundation/error.h"
#include "foundation/money.h"
#include "foundation/vela_params.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/procesos/procesos_derechos.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace cardo {

namespace {

constexpr int kAnualCopiar = 60;
constexpr int kAnualDiferencias = 61;
constexpr int kAnualDeclaracion = 85;
constexpr int kAnualCierre = 163;
constexpr int kAnualNetoBruto = 29;
// Period statuses are compared by order, with >= and <, while the two declaration statuses below
// are compared for equality.
constexpr int kAnualCalculadaTotal = 4;
constexpr int kAnualAfectadaParcial = 5;
constexpr int kAnualDeclaracionAbierta = 1;
constexpr int kAnualDeclaracionCerrada = 2;

// A payroll within a type. The type is left out because a process reads one Tipo for all its
// payrolls, so year and number are enough to tell them apart.
struct AnualNomina
{
    int year = 0;
    int numero = 0;
    bool operator==(const AnualNomina &o) const { return year == o.year && numero == o.numero; }
};

// Anything but an array gives an empty list instead of an error; later lookups then find no name
// and return an empty variant.
VelaParams anualParametros(const OleVariant &parametros)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    return p;
}

OleVariant anualValor(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// Builds the two names from the suffix: "Original" reads YearOriginal and NumeroOriginal.
AnualNomina anualNomina(const VelaParams &p, const char *sufijo)
{
    const QByteArray year = QByteArray("Year") + sufijo;
    const QByteArray numero = QByteArray("Numero") + sufijo;
    return {anualValor(p, year.constData()).toInt(), anualValor(p, numero.constData()).toInt()};
}

std::optional<int> anualStatus(const QSqlDatabase &db, int tipo, const AnualNomina &n)
{
    const QVariant v = sqlScalar(
        db,
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {n.year, tipo, n.numero});
    if (!v.isValid()) {
        return std::nullopt;
    }
    return v.toInt();
}

// A year with no row gives 0, which is neither open (1) nor closed (2), so a calculation may go on
// and a closing may not.
int anualStatusDeclaracion(const QSqlDatabase &db, int year)
{
    const QVariant v =
        sqlScalar(db, QStringLiteral("SELECT TD_STATUS FROM DECLARA_ANUAL WHERE TD_YEAR = ?"), {year});
    return v.isValid() ? v.toInt() : 0;
}

// Only the new payroll's status matters, as its rows are the ones replaced: 4 passes, 5 is
// refused. For the original it is enough that the period exists.
void anualRevisaCopia(const QSqlDatabase &db, const VelaParams &p)
{
    const int tipo = anualValor(p, "Tipo").toInt();
    const AnualNomina original = anualNomina(p, "Original");
    const AnualNomina nueva = anualNomina(p, "Nuevo");
    if (original == nueva) {
        throw Error(QString::fromUtf8("¡ La Nómina Nueva debe ser diferente a la Nómina Original !"));
    }
    if (!anualStatus(db, tipo, original)) {
        throw Error(QString::fromUtf8("¡ El Período de la Nómina Original no está definido !"));
    }
    const std::optional<int> status = anualStatus(db, tipo, nueva);
    if (!status) {
        throw Error(QString::fromUtf8("¡ El Período de la Nómina Nueva no Está definido !"));
    }
    if (*status >= kAnualAfectadaParcial) {
        throw Error(QString::fromUtf8("¡ La Nómina Nueva ya fué afectada, no se puede reemplazar !"));
    }
}

// The three payrolls are compared in pairs before their statuses are read. With 4 as the limit,
// the original and the new one need 4 or more and the differences one 3 or less.
void anualRevisaDiferencias(const QSqlDatabase &db, const VelaParams &p)
{
    if (!ProcesosAnuales::condicionDiferenciasValida(anualValor(p, "Conceptos").toString())) {
        throw Error(QString::fromUtf8("CalcularDiferencias: la condición de conceptos no es válida"));
    }
    const int tipo = anualValor(p, "Tipo").toInt();
    const AnualNomina original = anualNomina(p, "Original");
    const AnualNomina nueva = anualNomina(p, "Nuevo");
    const AnualNomina diferencias = anualNomina(p, "Diferencias");
    if (original == nueva) {
        throw Error(QString::fromUtf8("¡ La Nómina Nueva debe ser diferente a la Nómina Original !"));
    }
    if (original == diferencias) {
        throw Error(
            QString::fromUtf8("¡ La Nómina de Diferencias debe ser diferente a la Nómina Original !"));
    }
    if (nueva == diferencias) {
        throw Error(QString::fromUtf8("¡ La Nómina de Diferencias debe ser diferente a la Nómina Nueva !"));
    }
    const std::optional<int> sOriginal = anualStatus(db, tipo, original);
    if (!sOriginal) {
        throw Error(QString::fromUtf8("¡ El Período de la Nómina Original no está definido !"));
    }
    if (*sOriginal < kAnualCalculadaTotal) {
        throw Error(QString::fromUtf8("¡ La Nómina Original debe estar por lo menos calculada totalmente !"));
    }
    const std::optional<int> sNueva = anualStatus(db, tipo, nueva);
    if (!sNueva) {
        throw Error(QString::fromUtf8("¡ El Período de la Nómina Nueva no Está definido !"));
    }
    if (*sNueva < kAnualCalculadaTotal) {
        throw Error(QString::fromUtf8("¡ La Nómina Nueva debe estar por lo menos calculada totalmente !"));
    }
    const std::optional<int> sDiferencias = anualStatus(db, tipo, diferencias);
    if (!sDiferencias) {
        throw Error(QString::fromUtf8("¡ El Período de la Nómina de Diferencias no está definido !"));
    }
    if (*sDiferencias >= kAnualCalculadaTotal) {
        throw Error(QString::fromUtf8("¡ La Nómina de Diferencias no debe estar afectada !"));
    }
}

// The stored status must first equal StatusInicial, which catches a client whose screen is out of
// date; then the change must be 1 to 2 or 2 to 1. A year with no row and StatusInicial 0 passes
// the first test, 0 against 0, and fails the second with the message that asks for a calculation.
void anualRevisaCierre(const QSqlDatabase &db, const VelaParams &p)
{
    const int year = anualValor(p, "Year").toInt();
    const int inicial = anualValor(p, "StatusInicial").toInt();
    const int final = anualValor(p, "StatusFinal").toInt();
    const int guardado = anualStatusDeclaracion(db, year);
    if (guardado != inicial) {
        throw Error(QString::fromUtf8("La Declaración del año %1 cambió de status; vuelva a abrir el proceso")
                        .arg(year));
    }
    const bool valido = (inicial == kAnualDeclaracionAbierta && final == kAnualDeclaracionCerrada) ||
                        (inicial == kAnualDeclaracionCerrada && final == kAnualDeclaracionAbierta);
    if (!valido) {
        throw Error(QString::fromUtf8("El año %1 no cuenta con una Declaración calculada, realice el cálculo "
                                      "de la Declaración Anual para ese año antes de ejecutar este proceso")
                        .arg(year));
    }
}

// The columns of a table, the period's number and year put in by the statement.
QString anualColumnas(const QSqlDatabase &db, const QString &tabla, bool cancela, QString &destino)
{
    // Builds both halves of an INSERT with SELECT in one pass, so the names in destino and the
    // expressions returned keep the same order. With columns PE_YEAR, PE_TIPO, PE_NUMERO,
    // MO_PERCEPC and cancela set, it returns "?, PE_TIPO, ?, -MO_PERCEPC". The type is copied as
    // it is because both payrolls share it.
    const QSqlRecord registro = SqlDialect::record(db, tabla);
    QStringList origen;
    QStringList nombres;
    for (int i = 0; i < registro.count(); ++i) {
        const QString columna = registro.fieldName(i);
        nombres << columna;
        if (columna.compare(QLatin1String("PE_YEAR"), Qt::CaseInsensitive) == 0 ||
            columna.compare(QLatin1String("PE_NUMERO"), Qt::CaseInsensitive) == 0) {
            origen << QStringLiteral("?");
        } else if (cancela && (columna.compare(QLatin1String("MO_PERCEPC"), Qt::CaseInsensitive) == 0 ||
                               columna.compare(QLatin1String("MO_DEDUCCI"), Qt::CaseInsensitive) == 0)) {
            // An amount of 1500 arrives as -1500, so the original and its copy add up to zero in
            // this column.
            origen << QStringLiteral("-") + columna;
        } else {
            origen << columna;
        }
    }
    destino = nombres.join(QStringLiteral(", "));
    return origen.join(QStringLiteral(", "));
}

// The rows copied; the copy is all or nothing.
int anualCopia(ServerStorage &storage, const QString &empresa, const VelaParams &p)
{
    // Works in two rounds under one transaction: delete the new payroll's rows for the chosen
    // employees, then insert the original's under the new year and number. An employee with no
    // rows in the original is therefore left with none in the new payroll.
    QSqlDatabase db = storage.empresa(empresa);
    const int tipo = anualValor(p, "Tipo").toInt();
    const AnualNomina original = anualNomina(p, "Original");
    const AnualNomina nueva = anualNomina(p, "Nuevo");
    const bool cancela = anualValor(p, "CancelarNomina").toBool();
    const QList<int> empleados = ListaVerificacion::empleados(db, p, QStringLiteral("CopiarNomina"));
    QStringList numeros;
    for (const int e : empleados) {
        numeros << QString::number(e);
    }
    // An empty list would make "IN ()", which standard SQL does not allow. Returning here also
    // leaves the new payroll untouched.
    if (numeros.isEmpty()) {
        return 0;
    }
    // The numbers come from the database as integers: only digits and commas reach the text.
    const QString deEmpleados = QStringLiteral(" AND CB_CODIGO IN (%1)").arg(numeros.join(u','));
    // One fragment serves both rounds. Its three marks are bound as year, type and number, with
    // the new payroll's values in the deletes and the original's in the inserts.
    const QString dePeriodo = QStringLiteral("PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?");
    SqlTransaction transaccion(db);
    int copiados = 0;
    // NOMINA is deleted last and inserted first, an order that also holds when rows of the other
    // two tables depend on it.
    for (const char *nombre : {"FALTAS", "MOVIMIEN", "NOMINA"}) {
        const QString tabla = QLatin1String(nombre);
        sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE %2%3").arg(tabla, dePeriodo, deEmpleados),
                {nueva.year, tipo, nueva.numero});
    }
    for (const char *nombre : {"NOMINA", "MOVIMIEN", "FALTAS"}) {
        const QString tabla = QLatin1String(nombre);
        // When cancelling, the FALTAS rows of the new payroll have been deleted above and none are
        // put in their place.
        if (cancela && tabla == QLatin1String("FALTAS")) {
            continue;
        }
        QString destino;
        const QString origen =
            anualColumnas(db, tabla, cancela && tabla == QLatin1String("MOVIMIEN"), destino);
        QSqlQuery q = sqlPrepare(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4%5")
                                         .arg(tabla, destino, origen, dePeriodo, deEmpleados));
        // Marks are positional, and those of the select list come before those of the WHERE.
        // Walking the columns again binds the new year and number in whichever order the table has
        // them; the original's year, type and number follow, five values in all.
        const QSqlRecord registro = SqlDialect::record(db, tabla);
        for (int i = 0; i < registro.count(); ++i) {
            const QString columna = registro.fieldName(i);
            if (columna.compare(QLatin1String("PE_YEAR"), Qt::CaseInsensitive) == 0) {
                q.addBindValue(nueva.year);
            } else if (columna.compare(QLatin1String("PE_NUMERO"), Qt::CaseInsensitive) == 0) {
                q.addBindValue(nueva.numero);
            }
        }
        q.addBindValue(original.year);
        q.addBindValue(tipo);
        q.addBindValue(original.numero);
        sqlRun(q);
        if (tabla == QLatin1String("NOMINA")) {
            copiados = q.numRowsAffected();
        }
    }
    transaccion.commit();
    return copiados;
}

// Tries an UPDATE first and inserts the row only when there was none to update. The status is
// written as given, whatever the stored one was.
void anualStatusDeclaracionFija(ServerStorage &storage, const QString &empresa, int year, int status)
{
    QSqlDatabase db = storage.empresa(empresa);
    const auto actualiza = [&] {
        return sqlExec(db, QStringLiteral("UPDATE DECLARA_ANUAL SET TD_STATUS = ? WHERE TD_YEAR = ?"),
                       {status, year})
                   .numRowsAffected() > 0;
    };
    if (actualiza()) {
        return;
    }
    try {
        sqlExec(db,
                QStringLiteral("INSERT INTO DECLARA_ANUAL (TD_YEAR, TD_STATUS, TD_DESCRIP) VALUES (?, ?, ?)"),
                {year, status, QString::fromUtf8("Declaración anual %1").arg(year)});
    } catch (const Error &) {
        // Another run inserted the year meanwhile: its row takes the status.
        if (!actualiza()) {
            // Still no row means the insert failed for some other reason, so its own error goes on
            // to the caller.
            throw;
        }
    }
}

double anualRedondea(double valor)
{
    return redondeaMonto(valor, 2).toDouble();
}

} // namespace

// An empty condition passes, but "()" does not. For "((M1.CO_NUMERO>= 5) AND (M1.CO_NUMERO<= 9))"
// the outer pair of parentheses is taken off, the prefix is dropped, and "(CO_NUMERO>= 5) AND
// (CO_NUMERO<= 9)" goes to condicionConceptosValida, which has the last word.
bool ProcesosAnuales::condicionDiferenciasValida(const QString &condicion)
{
    QString texto = condicion.trimmed();
    if (texto.isEmpty()) {
        return true;
    }
    if (!texto.startsWith(u'(') || !texto.endsWith(u')')) {
        return false;
    }
    texto = texto.mid(1, texto.size() - 2);
    // An M1.CO_NUMERO also counts as one CO_NUMERO, so equal counts mean that no column stands
    // without the prefix. "(M1.CO_NUMERO>= 5) AND (CO_NUMERO<= 9)" gives 1 against 2 and is
    // refused; without this test the replace below would hide the difference.
    if (texto.contains(QLatin1String("CO_NUMERO"), Qt::CaseInsensitive) &&
        texto.count(QLatin1String("M1.CO_NUMERO"), Qt::CaseInsensitive) !=
            texto.count(QLatin1String("CO_NUMERO"), Qt::CaseInsensitive)) {
        return false;
    }
    texto.replace(QLatin1String("M1.CO_NUMERO"), QLatin1String("CO_NUMERO"), Qt::CaseInsensitive);
    return !texto.trimmed().isEmpty() && ProcesosPeriodoNomina::condicionConceptosValida(texto);
}

void ProcesosAnuales::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                             const OleVariant &parametros, const QString &operationName)
{
    // Other process numbers leave before the database is opened. The switch below ends in a
    // default that runs the closing's checks, so a number added here needs its own case there.
    if (proceso != kAnualCopiar && proceso != kAnualDiferencias && proceso != kAnualDeclaracion &&
        proceso != kAnualCierre) {
        return;
    }
    const VelaParams p = anualParametros(parametros);
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    try {
        switch (proceso) {
        case kAnualCopiar:
            anualRevisaCopia(db, p);
            break;
        case kAnualDiferencias:
            anualRevisaDiferencias(db, p);
            break;
        case kAnualDeclaracion:
            if (anualStatusDeclaracion(db, anualValor(p, "Year").toInt()) == kAnualDeclaracionCerrada) {
                throw Error(QString::fromUtf8("No es posible calcular una Declaración que ya está cerrada"));
            }
            break;
        default:
            anualRevisaCierre(db, p);
            break;
        }
    } catch (const Error &error) {
        throw Error(QStringLiteral("%1: %2").arg(operationName, error.message()));
    }
}

// Process 61 falls to the default and writes nothing here, and the number of rows copied by
// process 60 is not passed on.
QStringList ProcesosAnuales::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                    const OleVariant &parametros)
{
    const VelaParams p = anualParametros(parametros);
    switch (proceso) {
    case kAnualCopiar:
        anualCopia(storage, empresa, p);
        return {};
    case kAnualDeclaracion:
        anualStatusDeclaracionFija(storage, empresa, anualValor(p, "Year").toInt(), kAnualDeclaracionAbierta);
        return {};
    case kAnualCierre:
        anualStatusDeclaracionFija(storage, empresa, anualValor(p, "Year").toInt(),
                                   anualValor(p, "StatusFinal").toInt());
        return {};
    default:
        return {};
    }
}

OleVariant ProcesosAnuales::netoBruto(const OleVariant &parametros)
{
    VelaParams p = anualParametros(parametros);
    const double salario = anualValor(p, "Salario").toDouble();
    if (salario <= 0) {
        throw Error(QString::fromUtf8("¡ Salario Inválido !"));
    }
    bool numero = false;
    // Text that does not parse, such as an empty one or "1,500", counts as 0 and raises nothing.
    double otros = anualValor(p, "OtrasPercepciones").toString().trimmed().toDouble(&numero);
    if (!numero) {
        otros = 0;
    }
    const bool calculaBruto = anualValor(p, "CalcularBruto").toBool();
    // 0.875 is 1 - 0.10 - 0.025, the part of the gross left after ISPT and IMSS. The gross is
    // rounded before the other amounts are worked out, so they follow from the figure the client
    // gets. Without CalcularBruto the salary is the gross and the other income does not enter it.
    const double bruto = anualRedondea(calculaBruto ? (salario - otros) / 0.875 : salario);
    const QString zona = anualValor(p, "ZonaGeografica").toString().trimmed().toUpper();
    // An empty zone counts as A.
    const double salMin = zona == QLatin1String("A") || zona.isEmpty() ? 248.93 : 374.89;
    const double factor = 1.0452;
    p.addFloat(QStringLiteral("SalMin"), salMin);
    p.addFloat(QStringLiteral("Factor"), factor);
    p.addFloat(QStringLiteral("Integrado"), anualRedondea(bruto / 30.4 * factor));
    p.addFloat(QStringLiteral("Bruto"), bruto);
    p.addFloat(QStringLiteral("MontoOtrasP"), otros);
    p.addFloat(QStringLiteral("ISPT"), anualRedondea(bruto * 0.10));
    p.addFloat(QStringLiteral("IMSS"), anualRedondea(bruto * 0.025));
    return p.varValues();
}

// The row asks only for a session, so the right of process 29 is tested inside the handler on each
// call. The storage parameter has no name because the calculator works on its parameters alone.
std::vector<OperationRow> ProcesosAnuales::operaciones(ServerStorage &, RightsTable &rights)
{
    RightsTable *const derechos = &rights;
    std::vector<OperationRow> rows;
    rows.push_back({QStringLiteral("CalculaNetoBruto"), Acceso::ConSesion, 0, 0,
                    [derechos](OperationCall &call, JsonWriter &out) {
                        if (!ProcesosHandlers::permitido(*derechos, kAnualNetoBruto, call)) {
                            throw Error(textoSinDerecho());
                        }
                        const QLatin1String miembro("Parametros");
                        const OleVariant entrada = call.request.contains(miembro)
                                                       ? jsonToOleVariant(call.request.value(miembro))
                                                       : OleVariant();
                        const OleVariant salida = netoBruto(entrada);
                        out.beginObject();
                        out.name(QLatin1String("Parametros"));
                        oleVariantToJson(out, salida);
                        out.name(QLatin1String("Result"));
                        oleVariantToJson(out, OleVariant(true));
                        out.endObject();
                    },
                    true});
    return rows;
}

std::vector<OperationRow> ProcesosAnuales::listas(ServerStorage &storage)
{
    // Ties each list operation to the process whose right it takes. The array is local, so the
    // handlers capture the storage pointer alone and read the operation's name from the call.
    const struct
    {
        const ServerOperation *operacion;
        int proceso;
    } listas[] = {
        {&kDAnualNominaPagarAguinaldoGetLista, 51},  {&kDAnualNominaPagarAhorroGetLista, 52},
        {&kDAnualNominaPTUPagoGetLista, 53},         {&kDAnualNominaISPTPagoGetLista, 57},
        {&kDAnualNominaCreditoAplicadoGetLista, 78}, {&kDAnualNominaDeclaracionAnualGetLista, 85},
    };
    ServerStorage *const almacen = &storage;
    std::vector<OperationRow> rows;
    for (const auto &l : listas) {
        // A process with no entry, or with a right number of 0, gives a row that asks only for a
        // session; a positive number makes it ConDerecho.
        const DerechoProceso *derecho = derechoDeProceso(l.proceso);
        rows.push_back(OperationRow{
            QString(l.operacion->resource),
            derecho != nullptr && derecho->derecho > 0 ? Acceso::ConDerecho : Acceso::ConSesion,
            derecho != nullptr ? derecho->derecho : 0, derecho != nullptr ? derecho->bits : 0,
            [almacen](OperationCall &call, JsonWriter &out) {
                if (call.empresa.isEmpty()) {
                    throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
                }
                // The module's lists carry their parameters in the bare parameter-list form.
                const QLatin1String miembro("Parametros");
                VelaParams parametros;
                if (call.request.contains(miembro)) {
                    parametros.setVarValues(jsonToVelaParams(call.request.value(miembro)));
                }
                const QSqlDatabase db = almacen->empresaSoloLectura(call.empresa);
                const QList<int> numeros = ListaVerificacion::empleados(db, parametros, call.operationName);
                DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                         {QStringLiteral("PRETTYNAME"), FieldType::String, 92}},
                                        {0});
                for (const int numero : numeros) {
                    QSqlQuery q =
                        sqlExec(db,
                                QStringLiteral("SELECT CB_APE_PAT, CB_APE_MAT, CB_NOMBRES FROM EMPLEADO "
                                               "WHERE CB_CODIGO = ?"),
                                {numero});
                    // An employee whose row is not found stays in the list with an empty name.
                    const QString nombre = q.next() ? q.value(0).toString() + u' ' + q.value(1).toString() +
                                                          QStringLiteral(", ") + q.value(2).toString()
                                                    : QString();
                    writer.addRow({QVariant(numero), QVariant(nombre)});
                }
                oleVariantStreamToJson(out, OleVariant::fromByteArray(writer.packet()));
            },
            true});
    }
    return rows;
}

} // namespace cardo
