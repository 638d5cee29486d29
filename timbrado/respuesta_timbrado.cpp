/*
 * Turns the XML text of a stamping answer into records and data sets. The readers first pass the
 * text through leeDocumento, which checks the root and its BITACORA, then pick nodes by path and
 * let agregaRenglones write one row per node, driven by the field tables at the top. Node pointers
 * lead into the parsed document, so each reader keeps its DocumentoRespuesta until it has
 * finished. For a run of several packages, acumulaRespuesta adds a finished record to a total,
 * while acumulaRespuestaTimbrado goes from the text straight to the total.
 */
#include "timbrado/respuesta_timbrado.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"
#include "foundation/xml_tools.h"
#include "timbrado/nodo_respuesta_xml.h"

#include <QSet>

#include <initializer_list>

namespace cardo {

namespace {

// One column of a data set and where its value comes from. The same table creates the fields and
// later fills them, so the two cannot drift apart; the order of the entries is the order in which
// the fields are defined.
struct CampoRespuesta
{
    const char *nombre;
    FieldType tipo;
    // Width for String fields; the tables give 0 for the other types.
    int tamano;
    // The attribute it is read from.
    const char *atributo;
};

using Campos = std::initializer_list<CampoRespuesta>;

// A Campos only refers to its elements. These tables are namespace-scope constants, so their
// elements live as long as the program and a Campos may be copied or passed by value cheaply.
const Campos kCamposErroresTimbrado = {
    {"ORDEN", FieldType::Integer, 0, "Orden"},         {"ERRORID", FieldType::Integer, 0, "ErrorID"},
    {"NUMERO", FieldType::Integer, 0, "NominaNumero"}, {"DESCRIPCION", FieldType::String, 255, "Descripcion"},
    {"DETALLE", FieldType::String, 1024, "Detalle"},   {"URL", FieldType::String, 1024, "URL"},
};
// What a run's total keeps of each package's errors (an error's URL stays with its package).
const Campos kCamposErroresAcumulados = {
    {"ORDEN", FieldType::Integer, 0, "Orden"},         {"ERRORID", FieldType::Integer, 0, "ErrorID"},
    {"NUMERO", FieldType::Integer, 0, "NominaNumero"}, {"DESCRIPCION", FieldType::String, 255, "Descripcion"},
    {"DETALLE", FieldType::String, 1024, "Detalle"},
};
// Same columns as the stamping errors, but DESCRIPCION is read from the attribute Resumen and is
// wider, 1024 instead of 255.
const Campos kCamposAdvertencias = {
    {"ORDEN", FieldType::Integer, 0, "Orden"},         {"ERRORID", FieldType::Integer, 0, "ErrorID"},
    {"NUMERO", FieldType::Integer, 0, "NominaNumero"}, {"DESCRIPCION", FieldType::String, 1024, "Resumen"},
    {"DETALLE", FieldType::String, 1024, "Detalle"},   {"URL", FieldType::String, 1024, "URL"},
};
const Campos kCamposAvisos = {
    {"AVICTEID", FieldType::Integer, 0, "AviCteID"},
    {"TIPOAVISOCLASE", FieldType::Integer, 0, "TipoAvisoClase"},
    {"AVISORESUMEN", FieldType::String, 1024, "AvisoResumen"},
    {"AVISODETALLE", FieldType::String, 1024, "AvisoDetalle"},
    {"AVISOURL", FieldType::String, 1024, "AvisoURL"},
};
// Field and attribute names differ here: SELLO comes from FacturaSello, for instance. A renamed
// column needs only its first entry changed in this table, plus the code that looks the field up
// by name.
const Campos kCamposFacturas = {
    {"NUMERO", FieldType::Integer, 0, "Numero"},       {"NOMBRE", FieldType::String, 255, "Nombre"},
    {"SELLO", FieldType::String, 255, "FacturaSello"}, {"FACTURAUUID", FieldType::String, 255, "FacturaUUID"},
    {"FACTURAID", FieldType::Integer, 0, "FacturaID"}, {"CURP", FieldType::String, 255, "CURP"},
};
// DETALLE holds 512 characters here, against 1024 in the other error tables.
const Campos kCamposErroresRecibos = {
    {"ORDEN", FieldType::Integer, 0, "Orden"},         {"ERRORID", FieldType::Integer, 0, "ErrorID"},
    {"NUMERO", FieldType::Integer, 0, "NominaNumero"}, {"DESCRIPCION", FieldType::String, 255, "Descripcion"},
    {"DETALLE", FieldType::String, 512, "Detalle"},
};
const Campos kCamposErroresConciliacion = {
    {"ORDEN", FieldType::Integer, 0, "Orden"},         {"ERRORID", FieldType::Integer, 0, "ErrorID"},
    {"NUMERO", FieldType::Integer, 0, "NominaNumero"}, {"DESCRIPCION", FieldType::String, 255, "Descripcion"},
    {"DETALLE", FieldType::String, 1024, "Detalle"},
};
// These figures arrive as child elements of SALIDA, not as attributes: leeSaldoMovimientos uses
// the field name as the element name too, so renaming a field here also changes which element is
// read.
const Campos kCamposSaldo = {
    {"STATUS_DESC", FieldType::String, 255, "STATUS_DESC"},
    {"SALDO_INI", FieldType::Integer, 0, "SALDO_INI"},
    {"CARGOS", FieldType::Integer, 0, "CARGOS"},
    {"ABONOS", FieldType::Integer, 0, "ABONOS"},
    {"SALDO_FIN", FieldType::Integer, 0, "SALDO_FIN"},
};
const Campos kCamposMovimientos = {
    {"FechaHora", FieldType::DateTime, 0, "FechaHora"},
    {"Descrip", FieldType::String, 255, "Descrip"},
    {"RFC", FieldType::String, 50, "RFC"},
    {"Referencia", FieldType::String, 255, "Referencia"},
    {"Cargo", FieldType::Integer, 0, "Cargo"},
    {"Abono", FieldType::Integer, 0, "Abono"},
    {"Saldo", FieldType::Integer, 0, "Saldo"},
};
const Campos kCamposSinEmail = {
    {"NUMERO", FieldType::Integer, 0, "Numero"},
    {"NOMBRE", FieldType::String, 255, "Nombre"},
};

// A new empty data set with the fields.
// Opens a closed data set, empty, with the fields.
void creaCampos(VelaClientDataSet &ds, const Campos &campos)
{
    // The definitions have to be in place before createDataSet, which builds the fields from them.
    for (const CampoRespuesta &c : campos) {
        ds.addFieldDef({.name = QLatin1String(c.nombre), .type = c.tipo, .size = c.tamano});
    }
    ds.createDataSet();
}

DataSetCompartido creaDataSetRespuesta(const Campos &campos)
{
    auto ds = std::make_shared<VelaClientDataSet>();
    creaCampos(*ds, campos);
    return ds;
}

// The value of the node's attribute, looked for first at the position where it was found in the
// node before (the service writes them in the same order), which the call moves to where it is
// found; nullptr when the node has none of that name.
const QString *valorAtributo(const XmlNode *nodo, const QString &atributo, qsizetype &posicion)
{
    // Example: if Descripcion was found at index 3 in one node, the next node is tried at index 3
    // first and the scan below runs only if another name stands there. A stale or too large
    // position therefore costs time but cannot give the value of another attribute.
    const QList<XmlNode::Attribute> &atributos = nodo->attributes();
    if (posicion < atributos.size() && atributos[posicion].first == atributo) {
        return &atributos[posicion].second;
    }
    for (qsizetype i = 0; i < atributos.size(); ++i) {
        if (atributos[i].first == atributo) {
            posicion = i;
            return &atributos[i].second;
        }
    }
    // The position is left as it was, so a node lacking the attribute does not spoil the guess for
    // the node after it.
    return nullptr;
}

// The field as DmXMLTools reads the attribute: a missing or blank value is 0 or empty.
void escribeAtributo(Field &campo, FieldType tipo, const QString *valor)
{
    // Only a wholly blank value counts as missing. A string with text in it is stored as it came,
    // surrounding spaces included.
    const bool vacio = valor == nullptr || textoVacio(*valor);
    if (tipo == FieldType::DateTime) {
        campo.setAsDateTime(vacio ? DateTime() : DmXMLTools::isoStringToDate(*valor, DateTime()));
    } else if (tipo == FieldType::Integer) {
        campo.setAsInteger(vacio ? 0 : textoAEntero(*valor));
    } else {
        campo.setAsString(vacio ? QString() : *valor);
    }
}

// One row per node, each field from its attribute.
void agregaRenglones(VelaClientDataSet &ds, const Campos &campos, const std::vector<const XmlNode *> &nodos)
{
    // Returning here also spares the field lookups, so with no nodes the data set is not touched
    // at all.
    if (nodos.empty()) {
        return;
    }
    // One target column, with the field already looked up and the attribute name already
    // converted, so that neither is repeated for each row.
    struct Destino
    {
        Field *campo;
        FieldType tipo;
        QString atributo;
        // Where the attribute was found in the node before.
        qsizetype posicion;
    };
    // The Field pointers are taken once and used for every appended row; the data set must not be
    // rebuilt while they are in use. Every name in campos must exist in ds, but ds may have more
    // fields, which this call leaves unwritten.
    std::vector<Destino> destino;
    for (const CampoRespuesta &c : campos) {
        destino.push_back({&ds.field(QLatin1String(c.nombre)), c.tipo, QLatin1String(c.atributo), 0});
    }
    ds.appendRecords(qsizetype(nodos.size()), [&](qsizetype i, bool) {
        const XmlNode *nodo = nodos[std::size_t(i)];
        for (Destino &d : destino) {
            escribeAtributo(*d.campo, d.tipo, valorAtributo(nodo, d.atributo, d.posicion));
        }
    });
}

// For elements expected once: if one is repeated, the last in document order counts. With none it
// gives nullptr, which callers either test or hand to DmXMLTools together with a default.
const XmlNode *ultimo(const std::vector<const XmlNode *> &nodos)
{
    return nodos.empty() ? nullptr : nodos.back();
}

// The first child with that name, looking one level down only. The loop condition tests padre
// first, so a null parent gives nullptr as well.
const XmlNode *hijoDirecto(const XmlNode *padre, const QString &nombre)
{
    for (int i = 0; padre != nullptr && i < padre->childCount(); ++i) {
        if (padre->child(i)->name() == nombre) {
            return padre->child(i);
        }
    }
    return nullptr;
}

// The answer's notices but the informative ones (TipoAvisoID 1).
std::vector<const XmlNode *> avisosDeRespuesta(const XmlNode *raiz)
{
    std::vector<const XmlNode *> avisos;
    for (const XmlNode *n : seleccionaNodos(raiz, u"SALIDA/AVISOS/AVISO")) {
        // A notice without TipoAvisoID reads as 0 and is kept: of the values 1, 2 and none, only
        // the first is dropped.
        if (DmXMLTools::attributeAsInteger(n, QStringLiteral("TipoAvisoID"), 0) != 1) {
            avisos.push_back(n);
        }
    }
    return avisos;
}

// The parsed answer, checked for its root and its log.
struct DocumentoRespuesta
{
    // Owns the tree that raiz and bitacora point into. Moving the struct keeps both pointers
    // valid, because only the ownership changes hands; destroying it ends every node pointer taken
    // from it.
    std::unique_ptr<XmlDocument> documento;
    const XmlNode *raiz = nullptr;
    const XmlNode *bitacora = nullptr;
};

// Checks run from cheap to costly: length, well-formed XML, root name, then BITACORA. Once it
// returns, raiz and bitacora are not null, and the readers use them without testing again.
DocumentoRespuesta leeDocumento(const QString &texto)
{
    if (texto.size() > NodoRespuestaXML::kMaxCaracteres) {
        // The same refusal as every reader of the service's answers.
        NodoRespuestaXML::cargaRespuesta(texto);
    }
    DocumentoRespuesta d;
    // The parser's message is wrapped so that the user sees which document was refused as well as
    // the reason.
    try {
        d.documento = XmlDocument::parse(texto);
    } catch (const Error &e) {
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado no es un documento XML válido: %1")
                        .arg(e.message()));
    }
    d.raiz = d.documento->root();
    // The null test comes first because name() is called on the root; the message then shows an
    // empty name.
    if (d.raiz == nullptr || d.raiz->name() != QLatin1String("RESPUESTA")) {
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado no es un documento RESPUESTA "
                                   "(su elemento raíz es %1).")
                        .arg(d.raiz == nullptr ? QString() : d.raiz->name()));
    }
    d.bitacora = hijoDirecto(d.raiz, QStringLiteral("BITACORA"));
    if (d.bitacora == nullptr) {
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado no trae su BITACORA."));
    }
    return d;
}

// Leans towards reporting errors: only an explicit "false" or a number equal to zero gives false.
// So " FALSE " and "0" give false, while "1", "-1", an empty value, an unknown word or a missing
// attribute give true.
bool leeBooleanoErrores(const XmlNode *resultado)
{
    const std::optional<QString> valor = resultado->attribute(QStringLiteral("Errores"));
    if (!valor) {
        return true;
    }
    const QString t = valor->trimmed();
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return !ok || n != 0;
}

// TX_ID, TX_STATUS and Errores of the outcome element.
void leeResultado(Resultado &r, const XmlNode *resultado)
{
    // Without the element the record keeps what it already holds, errores included.
    if (resultado == nullptr) {
        return;
    }
    r.txId = DmXMLTools::attributeAsString(resultado, QStringLiteral("TX_ID"), QString());
    bool ok = false;
    // Surrounding spaces are ignored for the number but kept in txId: " 15 " gives txIdi 15. An
    // absent or empty TX_ID, or one beyond the range of int, fails the conversion and raises the
    // error below.
    r.txIdi = r.txId.trimmed().toInt(&ok);
    if (!ok) {
        throw ConversionError(QStringLiteral("'%1' no es un valor entero válido (TX_ID de la respuesta del "
                                             "Sistema de Timbrado)")
                                  .arg(r.txId));
    }
    r.txStatus = DmXMLTools::attributeAsString(resultado, QStringLiteral("TX_STATUS"), QString());
    r.errores = leeBooleanoErrores(resultado);
}

// Direct EVENTO children in document order; children with another name are passed over.
std::vector<const XmlNode *> eventos(const XmlNode *bitacora)
{
    std::vector<const XmlNode *> lista;
    for (int i = 0; i < bitacora->childCount(); ++i) {
        if (bitacora->child(i)->name() == QLatin1String("EVENTO")) {
            lista.push_back(bitacora->child(i));
        }
    }
    return lista;
}

// Each event a row of the errors (receipt 0).
void agregaRenglonesEventos(VelaClientDataSet &errores, const std::vector<const XmlNode *> &lista)
{
    // The data set must already be open with these five fields. An event carries its number in ID,
    // where an ERROR element uses ErrorID, so it cannot go through the field tables. Any further
    // field, such as URL, is not written.
    if (!lista.empty()) {
        Field &orden = errores.field(QStringLiteral("ORDEN"));
        Field &errorId = errores.field(QStringLiteral("ERRORID"));
        Field &numero = errores.field(QStringLiteral("NUMERO"));
        Field &descripcion = errores.field(QStringLiteral("DESCRIPCION"));
        Field &detalle = errores.field(QStringLiteral("DETALLE"));
        errores.appendRecords(qsizetype(lista.size()), [&](qsizetype i, bool) {
            const XmlNode *e = lista[std::size_t(i)];
            orden.setAsInteger(DmXMLTools::attributeAsInteger(e, QStringLiteral("Orden"), 0));
            errorId.setAsInteger(DmXMLTools::attributeAsInteger(e, QStringLiteral("ID"), 0));
            numero.setAsInteger(0);
            descripcion.setAsString(e->text());
            detalle.setAsString(DmXMLTools::attributeAsString(e, QStringLiteral("Detalle"), QString()));
        });
    }
}

// The log's count and events, each event also a row of the errors.
void agregaEventos(RespuestaStruct &r, const XmlNode *bitacora)
{
    // Kept as text and not compared with the events found: every EVENTO is taken, whatever Cuantos
    // says.
    r.bitacora.cuantos = DmXMLTools::attributeAsString(bitacora, QStringLiteral("Cuantos"), QString());
    const std::vector<const XmlNode *> lista = eventos(bitacora);
    // Needs erroresDS created beforehand. The readers fill it with the ERROR elements first, so
    // the event rows follow those.
    agregaRenglonesEventos(*r.resultado.erroresDS, lista);
    for (const XmlNode *e : lista) {
        r.bitacora.eventos->append(e->text());
    }
}

void copiaRenglones(VelaClientDataSet &destino, const VelaClientDataSet &origen, Campos campos)
{
    // An empty source changes nothing, so a destination that was closed stays closed; whoever
    // reads a total has to allow for that.
    if (!origen.isActive() || origen.isEmpty()) {
        return;
    }
    // A closed destination takes its structure from the source: the data is copied and its rows
    // are dropped at once, so that the append below does not bring them in twice. The structure
    // may include fields that campos does not list; these stay unwritten.
    if (!destino.isActive()) {
        destino.copiaDatos(origen);
        destino.emptyDataSet();
    }
    std::vector<std::pair<Field *, Field *>> pares;
    for (const CampoRespuesta &c : campos) {
        const QString nombre = QLatin1String(c.nombre);
        pares.emplace_back(&destino.field(nombre), &origen.field(nombre));
    }
    // Rows are read by index through cellAt, so the source's current record is not moved. Two rows
    // in the destination and three in the source give five.
    destino.appendRecords(qsizetype(origen.recordCount()), [&](qsizetype i, bool) {
        for (auto &[d, o] : pares) {
            d->assign(o->cellAt(int(i)));
        }
    });
}

} // namespace

// Works level by level: each name replaces the current set with the matching children of all its
// nodes. With ERRORES/ERROR and two ERRORES holding 2 and 1 ERROR, the sets have 1, 2 and 3 nodes.
// The path starts below node, so the root's name is not part of it. An empty path gives node
// itself, a null node or a name without match an empty list. The nodes still belong to the
// document.
std::vector<const XmlNode *> seleccionaNodos(const XmlNode *node, QStringView path)
{
    std::vector<const XmlNode *> actuales;
    if (node == nullptr) {
        return actuales;
    }
    actuales.push_back(node);
    for (QStringView nombre : path.split(u'/', Qt::SkipEmptyParts)) {
        std::vector<const XmlNode *> siguientes;
        for (const XmlNode *n : actuales) {
            for (int i = 0; i < n->childCount(); ++i) {
                if (n->child(i)->name() == nombre) {
                    siguientes.push_back(n->child(i));
                }
            }
        }
        actuales = std::move(siguientes);
    }
    return actuales;
}

// There is no separator, so a repeated element runs together: "1" and "2" read as "12". No match
// gives an empty text.
QString textoNodos(const XmlNode *node, QStringView path)
{
    QString texto;
    for (const XmlNode *n : seleccionaNodos(node, path)) {
        texto += DmXMLTools::tagAsString(n, QString());
    }
    return texto;
}

// Each data set is created even when its section is absent, so the caller gets open, possibly
// empty, sets. The errors set must exist before agregaEventos adds the log to it.
RespuestaStruct leeRespuestaTimbrado(const QString &respuesta, bool cancelacion)
{
    const DocumentoRespuesta d = leeDocumento(respuesta);
    RespuestaStruct r;
    Resultado &res = r.resultado;

    res.erroresDS = creaDataSetRespuesta(kCamposErroresTimbrado);
    agregaRenglones(*res.erroresDS, kCamposErroresTimbrado, seleccionaNodos(d.raiz, u"SALIDA/ERRORES/ERROR"));
    res.avisosAdvertencias = creaDataSetRespuesta(kCamposAdvertencias);
    agregaRenglones(*res.avisosAdvertencias, kCamposAdvertencias,
                    seleccionaNodos(d.raiz, u"SALIDA/ADVERTENCIAS/ADVERTENCIA"));
    res.avisosInformativoErrorDS = creaDataSetRespuesta(kCamposAvisos);
    const std::vector<const XmlNode *> avisos = avisosDeRespuesta(d.raiz);
    agregaRenglones(*res.avisosInformativoErrorDS, kCamposAvisos, avisos);
    res.facturasDS = creaDataSetRespuesta(kCamposFacturas);
    agregaRenglones(*res.facturasDS, kCamposFacturas, seleccionaNodos(d.raiz, u"SALIDA/FACTURAS/FACTURA"));

    res.saldo = DmXMLTools::tagAsString(ultimo(seleccionaNodos(d.raiz, u"SALIDA/SALDO_ACTUAL")), QString());
    // Without a LOG element the collector keeps its defaults: no logging and no last date.
    if (const XmlNode *log = ultimo(seleccionaNodos(d.raiz, u"SALIDA/LOG"))) {
        // Only the value 1 turns logging on; 0 or a missing attribute leaves it off.
        r.recolector.registrar = DmXMLTools::attributeAsInteger(log, QStringLiteral("Registrar"), 0) == 1;
        r.recolector.ultimoRegistro =
            DmXMLTools::attributeISOAsDateTime(log, QStringLiteral("UltimoRegistro"), DateTime());
    }
    res.cancelarStatus = DmXMLTools::tagAsInteger(ultimo(seleccionaNodos(d.raiz, u"SALIDA/STATUS")), 0);
    res.cancelarConteo = DmXMLTools::tagAsInteger(ultimo(seleccionaNodos(d.raiz, u"SALIDA/CONTEO")), 0);
    // This count is an attribute of FACTURAS, apart from the CONTEO element read just above, and
    // is not checked against the number of FACTURA rows.
    res.cancelarFacturasConteo = DmXMLTools::attributeAsInteger(
        ultimo(seleccionaNodos(d.raiz, u"SALIDA/FACTURAS")), QStringLiteral("Conteo"), 0);

    agregaEventos(r, d.bitacora);
    leeResultado(res, hijoDirecto(d.raiz, QStringLiteral("RESULTADO")));
    r.transaccion = cancelacion ? TipoTransaccion::tCancelarTimbrado : TipoTransaccion::tTimbrar;
    return r;
}

RespuestaStruct leeRespuestaRecibos(const QString &respuesta, bool conEmails)
{
    const DocumentoRespuesta d = leeDocumento(respuesta);
    RespuestaStruct r;
    Resultado &res = r.resultado;

    res.erroresDS = creaDataSetRespuesta(kCamposErroresRecibos);
    agregaRenglones(*res.erroresDS, kCamposErroresRecibos, seleccionaNodos(d.raiz, u"SALIDA/ERRORES/ERROR"));

    const std::vector<const XmlNode *> archivos = seleccionaNodos(d.raiz, u"SALIDA/ARCHIVO");
    // The first file goes to the first pair of members and every later one to the second pair, so
    // with files A, B and C the record ends up holding A and C.
    for (std::size_t i = 0; i < archivos.size(); ++i) {
        const QString url = DmXMLTools::attributeAsString(archivos[i], QStringLiteral("Url"), QString());
        const QString nombre =
            DmXMLTools::attributeAsString(archivos[i], QStringLiteral("Nombre"), QString());
        if (i == 0) {
            res.archivoUrl = url;
            res.archivoNombre1 = nombre;
        } else {
            res.archivoUrl2 = url;
            res.archivoNombre2 = nombre;
        }
    }

    // When not asked for, sinEmailDS keeps its default data set, without these fields, and both
    // counts stay 0.
    if (conEmails) {
        res.sinEmailDS = creaDataSetRespuesta(kCamposSinEmail);
        if (const XmlNode *emails = ultimo(seleccionaNodos(d.raiz, u"SALIDA/EMAILS"))) {
            res.recibos = DmXMLTools::attributeAsInteger(emails, QStringLiteral("Recibos"), 0);
            res.sinEmail = DmXMLTools::attributeAsInteger(emails, QStringLiteral("SinEmail"), 0);
        }
        // The announced count decides whether the list is read: with SinEmail at 0 or absent,
        // NOMINA elements add no rows.
        if (res.sinEmail > 0) {
            agregaRenglones(*res.sinEmailDS, kCamposSinEmail,
                            seleccionaNodos(d.raiz, u"SALIDA/EMAILS/SINEMAIL/NOMINA"));
        }
    }

    // Here the events go only to the log's list; unlike agregaEventos, no rows are added to the
    // errors.
    r.bitacora.cuantos = DmXMLTools::attributeAsString(d.bitacora, QStringLiteral("Cuantos"), QString());
    for (const XmlNode *e : eventos(d.bitacora)) {
        r.bitacora.eventos->append(e->text());
    }
    // A log written over several lines holds white space only: that is no event.
    res.errores = d.bitacora->childCount() > 0 || !textoVacio(d.bitacora->text());
    leeResultado(res, hijoDirecto(d.raiz, QStringLiteral("RESPUESTA")));
    r.transaccion = TipoTransaccion::tTomarRecibos;
    return r;
}

RespuestaStruct leeRespuestaConciliacion(const QString &respuesta)
{
    const DocumentoRespuesta d = leeDocumento(respuesta);
    RespuestaStruct r;
    Resultado &res = r.resultado;
    res.erroresDS = creaDataSetRespuesta(kCamposErroresConciliacion);
    agregaRenglones(*res.erroresDS, kCamposErroresConciliacion,
                    seleccionaNodos(d.raiz, u"SALIDA/ERRORES/ERROR"));
    agregaEventos(r, d.bitacora);
    leeResultado(res, hijoDirecto(d.raiz, QStringLiteral("RESULTADO")));
    // Counted from the elements themselves, so no announced total is involved.
    res.totalNominasConciliadas = int(seleccionaNodos(d.raiz, u"SALIDA/NOMINAS/NOMINA").size());
    r.transaccion = TipoTransaccion::tNoDefinida;
    return r;
}

// Both sets are built in local variables and handed over at the very end. If the document or a
// figure raises an error on the way, resultado still has its former data sets.
void leeSaldoMovimientos(const QString &respuesta, RespuestaConciliacionTimbradoNomina &resultado)
{
    const DocumentoRespuesta d = leeDocumento(respuesta);
    DataSetCompartido saldo = creaDataSetRespuesta(kCamposSaldo);
    const QString status = textoNodos(d.raiz, u"SALIDA/STATUS_DESC");
    if (!textoVacio(status)) {
        saldo->appendRecords(1, [&](qsizetype, bool) {
            for (const CampoRespuesta &c : kCamposSaldo) {
                const QString texto =
                    textoNodos(d.raiz, QStringLiteral("SALIDA/%1").arg(QLatin1String(c.nombre)));
                Field &campo = saldo->field(QLatin1String(c.nombre));
                // A blank figure is cleared instead of being stored as 0, which keeps "not sent"
                // apart from a real zero.
                if (textoVacio(texto)) {
                    campo.clear();
                } else {
                    // The text goes in through the field, which converts it to the field's own
                    // type; trimming first lets " 120 " through as 120.
                    campo.setAsString(texto.trimmed());
                }
            }
        });
    }
    DataSetCompartido detalle = creaDataSetRespuesta(kCamposMovimientos);
    agregaRenglones(*detalle, kCamposMovimientos, seleccionaNodos(d.raiz, u"SALIDA/MOVS/MOV"));
    resultado.saldoDS = std::move(saldo);
    resultado.detalleDS = std::move(detalle);
}

// Lists and rows are appended, the error flag only ever turns on, and the balance is replaced. The
// total's cuantos, txId and txStatus are left as they were. Its list and data sets are shared
// pointers, so copies of the total see the additions too.
void acumulaRespuesta(RespuestaStruct &total, const RespuestaStruct &paquete)
{
    total.bitacora.eventos->append(*paquete.bitacora.eventos);
    if (!total.resultado.errores && paquete.resultado.errores) {
        total.resultado.errores = true;
    }
    // Balances are not summed: the package added last gives the run's balance, so packages must be
    // added in the order they were answered.
    total.resultado.saldo = paquete.resultado.saldo;
    copiaRenglones(*total.resultado.erroresDS, *paquete.resultado.erroresDS, kCamposErroresAcumulados);
    copiaRenglones(*total.resultado.facturasDS, *paquete.resultado.facturasDS, kCamposFacturas);
    // The run records every package's warnings and notices too.
    copiaRenglones(*total.resultado.avisosAdvertencias, *paquete.resultado.avisosAdvertencias,
                   kCamposAdvertencias);
    copiaRenglones(*total.resultado.avisosInformativoErrorDS, *paquete.resultado.avisosInformativoErrorDS,
                   kCamposAvisos);
}

QString acumulaRespuestaTimbrado(RespuestaStruct &total, const QString &respuesta)
{
    const DocumentoRespuesta d = leeDocumento(respuesta);
    // Everything that can refuse the answer is read before the total is touched.
    Resultado resultado;
    // Read into a local record because a bad TX_ID raises here; the total's own txId and txStatus
    // are not changed.
    leeResultado(resultado, hijoDirecto(d.raiz, QStringLiteral("RESULTADO")));
    const std::vector<const XmlNode *> errores = seleccionaNodos(d.raiz, u"SALIDA/ERRORES/ERROR");
    const std::vector<const XmlNode *> listaEventos = eventos(d.bitacora);
    const std::vector<const XmlNode *> facturas = seleccionaNodos(d.raiz, u"SALIDA/FACTURAS/FACTURA");
    const std::vector<const XmlNode *> advertencias =
        seleccionaNodos(d.raiz, u"SALIDA/ADVERTENCIAS/ADVERTENCIA");
    // A notice that an earlier package (or this one) already brought is kept once.
    QSet<int> vistos;
    // The scan moves the current record of the total's notices and leaves it at the end. A closed
    // set is skipped, as it has no fields to look up yet.
    VelaClientDataSet &avisosTotal = *total.resultado.avisosInformativoErrorDS;
    if (avisosTotal.isActive() && !avisosTotal.isEmpty()) {
        const Field &id = avisosTotal.field(QStringLiteral("AVICTEID"));
        for (avisosTotal.first(); !avisosTotal.eof(); avisosTotal.next()) {
            vistos.insert(id.asInteger());
        }
    }
    std::vector<const XmlNode *> avisos;
    for (const XmlNode *n : avisosDeRespuesta(d.raiz)) {
        // Example: the total holds 7 and the package brings 7, 9 and 9, so one row, 9, is added.
        // Notices without AviCteID all read as 0, so only the first of them in the run is kept.
        const int id = DmXMLTools::attributeAsInteger(n, QStringLiteral("AviCteID"), 0);
        if (!vistos.contains(id)) {
            vistos.insert(id);
            avisos.push_back(n);
        }
    }

    // The package's own data sets would be made with these fields, and the total copies them.
    const auto preparaTotal = [](VelaClientDataSet &ds, const Campos &campos) {
        // Only a closed set is created; an open one already holds the rows of earlier packages and
        // must be kept.
        if (!ds.isActive()) {
            creaCampos(ds, campos);
        }
    };
    // Errors and events share one data set, so either is enough to open it. When a package brings
    // nothing for a set, that set stays as it is, closed if no package has needed it.
    if (!errores.empty() || !listaEventos.empty()) {
        preparaTotal(*total.resultado.erroresDS, kCamposErroresTimbrado);
        // The set is created with the URL field but filled from the shorter table, so URL is left
        // unwritten in the total.
        agregaRenglones(*total.resultado.erroresDS, kCamposErroresAcumulados, errores);
        agregaRenglonesEventos(*total.resultado.erroresDS, listaEventos);
    }
    if (!facturas.empty()) {
        preparaTotal(*total.resultado.facturasDS, kCamposFacturas);
        agregaRenglones(*total.resultado.facturasDS, kCamposFacturas, facturas);
    }
    if (!advertencias.empty()) {
        preparaTotal(*total.resultado.avisosAdvertencias, kCamposAdvertencias);
        agregaRenglones(*total.resultado.avisosAdvertencias, kCamposAdvertencias, advertencias);
    }
    if (!avisos.empty()) {
        preparaTotal(*total.resultado.avisosInformativoErrorDS, kCamposAvisos);
        agregaRenglones(*total.resultado.avisosInformativoErrorDS, kCamposAvisos, avisos);
    }
    for (const XmlNode *e : listaEventos) {
        total.bitacora.eventos->append(e->text());
    }
    // Once one package has reported errors, a later package without them does not reset the flag.
    total.resultado.errores = total.resultado.errores || resultado.errores;
    total.resultado.saldo =
        DmXMLTools::tagAsString(ultimo(seleccionaNodos(d.raiz, u"SALIDA/SALDO_ACTUAL")), QString());
    return resultado.txStatus;
}

} // namespace cardo
