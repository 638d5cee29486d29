/*
 * Turns the wizard's three text filters into one filter expression, reads the employee table with
 * it, and gives the result either as a data packet for the client or as sorted employee numbers
 * for a run. A call from the client enters through the handler that operacion builds, which checks
 * for an open company, unpacks the parameters and passes them to a list reader. A run enters
 * through empleadosDeLista, which narrows the result of empleados and depends on its ascending
 * order. Nothing is kept between calls, but the handler holds the storage by address, so the
 * storage must outlive the operation row.
 */
#include "appserver/procesos/lista_verificacion.h"

#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <algorithm>
#include <optional>

namespace cardo {

namespace {

TableDef listaVerificacionEmpleados()
{
    TableDef def;
    def.name = QStringLiteral("EMPLEADO");
    def.key = QStringList{QStringLiteral("CB_CODIGO")};
    // PRETTYNAME is computed by the database. The COALESCE is needed because joining a NULL with
    // || gives NULL, which would blank the whole name. With CB_APE_PAT "Ruiz", CB_APE_MAT null and
    // CB_NOMBRES "Eva" the result is "Ruiz , Eva".
    def.columns = {
        TableColumn::of(QStringLiteral("CB_CODIGO"), FieldType::Integer, 0, true, {}, false),
        TableColumn::of(
            QStringLiteral("PRETTYNAME"), FieldType::String, 92, false,
            QStringLiteral("(CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES)"), true),
        TableColumn::of(QStringLiteral("CB_ACTIVO"), FieldType::String, 1, false, {}, false),
        TableColumn::of(QStringLiteral("CB_NIVEL0"), FieldType::String, 6, false, {}, false),
        TableColumn::of(QStringLiteral("CB_NOMINA"), FieldType::SmallInt, 0, false, {}, false),
        TableColumn::of(QStringLiteral("CB_PATRON"), FieldType::String, 6, false, {}, false),
        TableColumn::of(QStringLiteral("CB_SALARIO"), FieldType::Float, 0, false, {}, false),
    };
    return def;
}

// A parameter that is missing and one that holds only blanks both come back as empty text, so
// filtro skips them alike.
QString listaVerificacionTexto(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QString::fromLatin1(nombre));
    if (i < 0) {
        return QString();
    }
    return parametros.at(i).value.toString().trimmed();
}

} // namespace

// With "RangoLista" = "(@TABLA.CB_CODIGO>= 5)", a blank "Condicion" and "Filtro" = "CB_ACTIVO =
// 'S'", the result is "((CB_CODIGO>= 5)) AND (CB_ACTIVO = 'S')".
QString ListaVerificacion::filtro(const VelaParams &parametros)
{
    QStringList partes;
    for (const char *nombre : {"RangoLista", "Condicion", "Filtro"}) {
        QString texto = listaVerificacionTexto(parametros, nombre);
        // The table definition names its columns without a prefix, so "@TABLA.CB_CODIGO" has to
        // become "CB_CODIGO" before the filter is read.
        texto.replace(QStringLiteral("@TABLA."), QString(), Qt::CaseInsensitive);
        if (!texto.isEmpty()) {
            // The added parentheses keep an OR inside one filter from mixing with the AND that
            // joins the parts.
            partes << QLatin1Char('(') + texto + QLatin1Char(')');
        }
    }
    return partes.join(QStringLiteral(" AND "));
}

QList<int> ListaVerificacion::empleadosDeLista(const QSqlDatabase &db, const VelaParams &parametros,
                                               const OleVariant &lista, const QString &operationName)
{
    const QList<int> filtrados = empleados(db, parametros, operationName);
    // No packet means that no list was sent, so the filters alone decide. A packet without rows is
    // different: it goes on and selects nobody.
    if (!lista.isByteArray()) {
        return filtrados;
    }
    ClientDataSet filas;
    filas.setData(lista.toByteArray());
    // The field is looked up once; its value follows the row on which the loop stands.
    const Field *codigo = filas.findField(QStringLiteral("CB_CODIGO"));
    if (codigo == nullptr) {
        throw Error(QStringLiteral("%1: la lista no trae el empleado").arg(operationName));
    }
    QList<int> elegidos;
    for (filas.first(); !filas.eof(); filas.next()) {
        const int numero = codigo->asInteger();
        // The search needs filtrados in ascending order, which empleados ensures. With 3, 5 and 9
        // kept by the filters and list rows 9, 4, 9, 3, number 4 is dropped, the second 9 is
        // skipped, and 3, 9 is returned after the sort.
        if (std::binary_search(filtrados.cbegin(), filtrados.cend(), numero) && !elegidos.contains(numero)) {
            elegidos.append(numero);
        }
    }
    std::sort(elegidos.begin(), elegidos.end());
    return elegidos;
}

QList<int> ListaVerificacion::empleados(const QSqlDatabase &db, const VelaParams &parametros,
                                        const QString &operationName)
{
    TableRead read;
    read.filter = filtro(parametros);
    read.operationName = operationName;
    ClientDataSet lista;
    lista.setData(DataSetOperations::readTable(db, listaVerificacionEmpleados(), read));
    QList<int> numeros;
    const Field &codigo = lista.field(QStringLiteral("CB_CODIGO"));
    for (lista.first(); !lista.eof(); lista.next()) {
        numeros.append(codigo.asInteger());
    }
    // The read asks for no order, and the binary search in empleadosDeLista would miss numbers in
    // an unsorted list.
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

TableDef ListaVerificacion::tabla()
{
    return listaVerificacionEmpleados();
}

// Passes a default reader to the other overload, so the checks made before a list is read stand in
// one place.
OperationRow ListaVerificacion::operacion(ServerStorage &storage, const char *operation, int derecho,
                                          int mascara)
{
    return operacion(storage, operation, derecho, mascara,
                     [](ServerStorage &almacen, const OperationCall &call, const VelaParams &parametros) {
                         TableRead read;
                         read.filter = filtro(parametros);
                         read.operationName = call.operationName;
                         return DataSetOperations::readTable(almacen.empresaSoloLectura(call.empresa),
                                                             listaVerificacionEmpleados(), read);
                     });
}

OperationRow ListaVerificacion::operacion(ServerStorage &storage, const char *operation, int derecho,
                                          int mascara, LeeLista lee)
{
    // The handler runs long after this function has returned, so it keeps a pointer to the storage
    // and owns the reader it was given.
    ServerStorage *const almacen = &storage;
    return OperationRow{QString::fromLatin1(operation),
                        derecho > 0 ? Acceso::ConDerecho : Acceso::ConSesion,
                        derecho,
                        mascara,
                        [almacen, derecho, lee = std::move(lee)](OperationCall &call, JsonWriter &out) {
                            // The check comes before the reader is called, because the reader asks
                            // the storage for the company's database by this code.
                            if (call.empresa.isEmpty()) {
                                throw Error(
                                    QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
                            }
                            const RequestReader r(call.request, call.operationName);
                            VelaParams parametros;
                            parametros.setVarValues(r.variant(QLatin1String("Parametros")));
                            // The list is the process's own screen, shown whole under the process's
                            // right (checked by the router): nothing of it is withheld.
                            std::optional<CamposConfidenciales::Scope> muestraTodo;
                            // The optional lets the scope be opened on a condition and still last
                            // to the end of the handler, covering both the reading and the writing
                            // of the packet. With derecho 0 no scope is opened.
                            if (derecho > 0) {
                                muestraTodo.emplace(QSet<QString>());
                            }
                            DeltaRequest::writePacket(out, lee(*almacen, call, parametros));
                        },
                        true};
}

} // namespace cardo
