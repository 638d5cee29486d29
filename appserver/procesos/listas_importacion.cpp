/*
 * Answers import operations that need no knowledge of a file's layout: one kind parses lines into
 * numbered rows with an error mark, the other gives back the rows with an employee number on each.
 * agrega routes the operations of a fixed table that the router does not have yet. When one is
 * called, its handler decodes the request's list into a data set and passes the packet to analiza
 * or to lista, according to the table row. Both take the number from a row's first text field
 * through codigoDeLinea, so parse and list agree on it.
 */
#include "appserver/procesos/listas_importacion.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/core/router.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/codec/json_values.h"

namespace cardo {

namespace {

using M = ServerModule;
using T = TipoListaImportacion;

// The handlers keep pointers to these rows, which is sound because the table is static and
// constant.
constexpr OperacionListaImportacion kListasImportacionOperaciones[] = {
    // Human resources
    {M::Recursos, "ImportarKardexGetASCII", T::Analiza},
    {M::Recursos, "ImportarKardexGetLista", T::Lista},
    {M::Recursos, "ImportarAltasGetASCII", T::Analiza},
    {M::Recursos, "ImportarAltasValidaCatalogos", T::Analiza},
    {M::Recursos, "RenumeraValidaASCII", T::Analiza},
    {M::Recursos, "ImportarAhorrosPrestamosGetASCII", T::Analiza},
    {M::Recursos, "ImportarSGMGetASCII", T::Analiza},
    {M::Recursos, "ImportarSGMGetLista", T::Lista},
    {M::Recursos, "ImportarOrganigramaGetASCII", T::Analiza},
    {M::Recursos, "ImportarOrganigramaGetLista", T::Lista},
    {M::Recursos, "ImportarCorreoEmpresarialGetASCII", T::Analiza},
    {M::Recursos, "ImportarCorreoEmpresarialGetLista", T::Lista},
    // Attendance
    {M::Asistencia, "GetClasificacionTempLista", T::Analiza},
    {M::Asistencia, "GetClasificacionTempGetLista", T::Lista},
    // System
    {M::Sistema, "ImportarEmpSupervisorGetASCII", T::Analiza},
};

// The order matters: when a request carries both members, "ListaASCII" is the one read.
const char *const kListasImportacionMiembros[] = {"ListaASCII", "Lista"};

// The rows that came in the request's list member, as a data set.
void listasImportacionLee(const OperationCall &call, ClientDataSet &renglones)
{
    QJsonValue json;
    // This initial name serves only the error text when neither member came.
    QLatin1String nombre("Lista");
    for (const char *miembro : kListasImportacionMiembros) {
        if (call.request.contains(QLatin1String(miembro))) {
            nombre = QLatin1String(miembro);
            json = call.request.value(nombre);
            break;
        }
    }
    OleVariant valor;
    try {
        valor = jsonToOleVariant(json);
    } catch (const Error &) {
        // A value that cannot be decoded is treated as an absent one, so both end in the same
        // refusal below.
        valor = OleVariant();
    }
    if (!valor.isByteArray()) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos").arg(call.operationName, nombre));
    }
    // Being a byte array does not make the value a data packet; this second check also passes on
    // the reason for the refusal.
    try {
        renglones.setData(valor.toByteArray());
    } catch (const Error &error) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos: %3")
                        .arg(call.operationName, nombre, error.message()));
    }
}

// Reads the row on which the data set stands and takes the first text field in field order,
// whatever its name. A row without text fields gives empty text, which analiza counts as a blank
// line.
QString listasImportacionLinea(const ClientDataSet &renglones)
{
    for (int i = 0; i < renglones.fieldCount(); ++i) {
        const Field &campo = renglones.fieldAt(i);
        if (campo.isTextField()) {
            return campo.asString();
        }
    }
    return {};
}

void listasImportacionResponde(const OperacionListaImportacion &fila, OperationCall &call, JsonWriter &out)
{
    if (!call.session || call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
    ClientDataSet renglones;
    listasImportacionLee(call, renglones);
    const QByteArray packet = renglones.data();
    // The two kinds differ in the shape of the reply: a list is written as a bare packet, a parse
    // as an object with "ErrorCount" and "Result".
    if (fila.tipo == TipoListaImportacion::Lista) {
        DeltaRequest::writePacket(out, ListasImportacion::lista(packet));
        return;
    }
    // The parse runs before anything is written, because the error count goes out ahead of the
    // packet.
    int errores = 0;
    const QByteArray analizado = ListasImportacion::analiza(packet, errores);
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(errores);
    out.name(QLatin1String("Result"));
    DeltaRequest::writePacket(out, analizado);
    out.endObject();
}

} // namespace

std::span<const OperacionListaImportacion> ListasImportacion::operaciones()
{
    return kListasImportacionOperaciones;
}

// "12, A" gives 12 and " 7 " gives 7, while "7x,A", an empty line and "2147483648", which does not
// fit an int, give 0. A 0 therefore does not tell a bad number from a written zero.
int ListasImportacion::codigoDeLinea(const QString &linea)
{
    bool ok = false;
    const int codigo = linea.section(u',', 0, 0).trimmed().toInt(&ok);
    return ok ? codigo : 0;
}

// The lines "12,A", "" and "x" give rows with RENGLON 1, 2, 3, CB_CODIGO 12, 0, 0 and NUM_ERROR 0,
// 1, 0, and errores ends at 1. The "x" is no error, although its number cannot be read.
QByteArray ListasImportacion::analiza(const QByteArray &lineas, int &errores)
{
    ClientDataSet renglones;
    renglones.setData(lineas);
    DataPacketWriter writer({
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("TEXTO"), FieldType::String, 4096},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    });
    errores = 0;
    int numero = 0;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        // Blank lines are counted too, so RENGLON matches the position in what was sent.
        ++numero;
        const QString linea = listasImportacionLinea(renglones);
        const bool vacia = linea.trimmed().isEmpty();
        if (vacia) {
            ++errores;
        }
        writer.addRow({numero, codigoDeLinea(linea), linea, vacia ? 1 : 0,
                       vacia ? QString::fromUtf8("Renglón vacío") : QString()});
    }
    return writer.packet();
}

QByteArray ListasImportacion::lista(const QByteArray &renglones)
{
    ClientDataSet entrada;
    entrada.setData(renglones);
    if (entrada.findField(QStringLiteral("CB_CODIGO")) != nullptr) {
        return entrada.data();
    }
    ClientDataSet salida;
    for (int i = 0; i < entrada.fieldCount(); ++i) {
        FieldDef def = entrada.fieldAt(i).def();
        // The copies drop these two flags so that the loop below can write any value that came,
        // including an empty one.
        def.required = false;
        def.readOnly = false;
        salida.addFieldDef(def);
    }
    // The new field goes last, which keeps the index of each copied field the same in both data
    // sets; the copy loop relies on that.
    salida.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    salida.createDataSet();
    Field &codigo = salida.field(QStringLiteral("CB_CODIGO"));
    for (entrada.first(); !entrada.eof(); entrada.next()) {
        salida.append();
        for (int i = 0; i < entrada.fieldCount(); ++i) {
            salida.fieldAt(i).setValue(entrada.fieldAt(i).value());
        }
        codigo.setAsInteger(codigoDeLinea(listasImportacionLinea(entrada)));
        salida.post();
    }
    // Folds the appended rows into the data, so that the packet carries them as plain rows and not
    // as pending insertions.
    salida.mergeChangeLog();
    return salida.data();
}

void ListasImportacion::agrega(Router &router)
{
    for (const OperacionListaImportacion &fila : kListasImportacionOperaciones) {
        // The lookup uses just the module and the operation name, so process number 0 serves as a
        // filler.
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente({fila.modulo, fila.operacion, 0});
        // An operation already routed keeps its own handler, which is why this must run after the
        // specific handlers are added.
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, fila.modulo, *cliente)) {
            continue;
        }
        const OperacionListaImportacion *const filaLista = &fila;
        ProcesosHandlers::agregaFila(router, fila.modulo, *cliente,
                                     [filaLista](OperationCall &call, JsonWriter &out) {
                                         listasImportacionResponde(*filaLista, call, out);
                                     });
    }
}

} // namespace cardo
