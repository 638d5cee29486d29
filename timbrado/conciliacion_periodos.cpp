/*
 * Reconciles the payroll periods of a month with the stamping service. The data module reads the
 * periods for display, and packs the server calls and the request text into a set of operations
 * that travels inside a request. That request is handed to a handler and waited for, and its own
 * parameters tell at the end whether the reconciliation went well. The year, month and company
 * name code come from members of the data module, which must be set before the periods are read or
 * the operations are built.
 */
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/manejador_peticiones.h"

#include <QXmlStreamWriter>

namespace cardo {

namespace {

// The rows of a data packet as NOMINAS, one NOMINA a row, its labels the attribute names.
QString nominasDePaquete(const QByteArray &paquete)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartElement(QStringLiteral("NOMINAS"));
    // An empty packet is not loaded, and still yields an empty NOMINAS element.
    if (!paquete.isEmpty()) {
        ClientDataSet filas;
        filas.setData(paquete);
        for (filas.first(); !filas.eof(); filas.next()) {
            w.writeStartElement(QStringLiteral("NOMINA"));
            for (int c = 0; c < filas.fieldCount(); ++c) {
                const Field &f = filas.fieldAt(c);
                // The display label becomes the attribute name, so changing a label changes the
                // XML that is sent. Labels must be valid XML names and differ within a row; the
                // writer escapes the values but does not check the names.
                w.writeAttribute(f.displayLabel(), f.asString());
            }
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    return texto;
}

int enteroDe(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    // A missing parameter counts as 0.
    return i < 0 ? 0 : p.at(i).value.toInt();
}

} // namespace

QByteArray DmTimbrado::getDatosUpdateConciliacionTimbrado()
{
    return serverNominaTimbrado()
        .obtenerPeriodosAConciliarTimbrado(m_ctx.empresa ? m_ctx.empresa() : OleVariant(),
                                           anioConciliacionTimbrado, mesConciliacionTimbrado,
                                           razonSocialConciliacionTimbrado)
        .toByteArray();
}

// Loads the periods first and then sets how the fields are shown, since the fields are looked up
// in the loaded dataset.
void DmTimbrado::leePeriodosConciliacion(VelaClientDataSet &ds)
{
    ds.setData(getDatosUpdateConciliacionTimbrado());
    ds.listaFija(QStringLiteral("PE_TIPO"), ListasFijas::lfTipoPeriodo);
    ds.listaFija(QStringLiteral("PE_TIMBRO"), ListasFijas::lfStatusTimbrado);
    ds.maskTasa(QStringLiteral("PORC_CONCILIADOS"));
    if (Field *nombre = ds.findField(QStringLiteral("NOMBRE_PERIODO"))) {
        nombre->setAlignment(FieldAlignment::Left);
        nombre->events().onGetText = [](const Field &f, bool mostrar) {
            // The dataset is reached through the field, not captured, so the handler holds no
            // reference to ds.
            const ClientDataSet *filas = &f.dataSet();
            if (filas->isEmpty()) {
                return QString();
            }
            // The composed name is for display; any other reader gets the stored value.
            if (!mostrar) {
                return f.asString();
            }
            // Number 5 of 2024 reads as the period type's name followed by "#5 del 2024".
            return QStringLiteral("%1 #%2 del %3")
                .arg(obtieneElemento(ListasFijas::lfTipoPeriodo,
                                     filas->field(QStringLiteral("PE_TIPO")).asInteger()))
                .arg(filas->field(QStringLiteral("PE_NUMERO")).asInteger())
                .arg(filas->field(QStringLiteral("PE_YEAR")).asInteger());
        };
    }
}

// The operations capture copies of the company, year, month and company name code, so later
// changes to the module's members do not reach them. The server client is captured as a bare
// pointer and must outlive them. An Error raised while the datasets are opened here passes to the
// caller.
std::shared_ptr<OperacionesConciliacion> DmTimbrado::operacionesConciliacion()
{
    const OleVariant empresa = m_ctx.empresa ? m_ctx.empresa() : OleVariant();
    cdsCuentasQuorix().conectar();
    VelaLookupDataSet &razones = cdsRSocial();
    razones.conectar();
    // With no code given, the header is written for the row the dataset is already on.
    if (!razonSocialConciliacionTimbrado.isEmpty()) {
        razones.locate(QStringLiteral("RS_CODIGO"), razonSocialConciliacionTimbrado);
    }
    // Written now, while the datasets are at hand, so the operations carry finished text; with no
    // company names the contributor id is 0.
    const QString encabezado = escribeEncabezado(
        razones.isEmpty() ? 0 : razones.field(QStringLiteral("RS_CONTID")).asInteger(), 0, false);
    const APIClienteTimbradoNomina *api = &serverNominaTimbrado();
    const int anio = anioConciliacionTimbrado;
    const int mes = mesConciliacionTimbrado;
    const QString razon = razonSocialConciliacionTimbrado;
    // The employees of the period, from the first operation to the request text.
    auto empleados = std::make_shared<QByteArray>();
    auto ops = std::make_shared<OperacionesConciliacion>();
    ops->obtenerXMLEmpleados = [api, empresa, empleados](VelaParams &p) {
        OleVariant valores = p.varValues();
        QString xml;
        QString error;
        *empleados = api->obtenerXMLEmpleadosAConciliarTimbrado(empresa, valores, xml, error).toByteArray();
    };
    // Must run after obtenerXMLEmpleados, which fills the shared packet; before that NOMINAS would
    // be empty. PE_YEAR 2024, PE_TIPO 1 and PE_NUMERO 5 give Year="2024" Tipo="1" Numero="5". The
    // substitutions apply to the PERIODO text alone, so percent marks in the header or in the
    // employees' data stay untouched.
    ops->peticionConciliacionNube = [encabezado, empleados](VelaParams &p) {
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n\r<PROCESS>\n\r") +
               encabezado + QStringLiteral("<DATA>\n\r") +
               QStringLiteral("<PERIODO Year=\"%1\" Tipo=\"%2\" Numero=\"%3\" >\n\r")
                   .arg(enteroDe(p, "PE_YEAR"))
                   .arg(enteroDe(p, "PE_TIPO"))
                   .arg(enteroDe(p, "PE_NUMERO")) +
               nominasDePaquete(*empleados) + QStringLiteral("\n\r</PERIODO>\n\r</DATA>\n\r</PROCESS>\n\r");
    };
    // Both operations made from this take the company as a parameter inside the list, so one
    // wrapper serves them, given the method to call.
    const auto conEmpresa = [api, empresa](bool (APIClienteTimbradoNomina::*operacion)(OleVariant &) const) {
        return [api, empresa, operacion](VelaParams &p) {
            p.addVariant(QStringLiteral("Empresa"), empresa);
            OleVariant valores = p.varValues();
            const bool hecho = (api->*operacion)(valores);
            // Copies what the server changed in the values back to the caller's parameters.
            p.setVarValues(valores);
            return hecho;
        };
    };
    ops->iniciarConciliacion = conEmpresa(&APIClienteTimbradoNomina::iniciarConciliacionTimbradoPeriodos);
    ops->aplicarConciliacion = conEmpresa(&APIClienteTimbradoNomina::aplicarConciliacionTimbradoPeriodos);
    // Here the company goes as an argument of its own and is not added to the parameters.
    ops->manejarErrorNube = [api, empresa](VelaParams &p) {
        OleVariant valores = p.varValues();
        const bool hecho = api->timbradoConciliaManejarErrorNube(empresa, valores).toBool();
        p.setVarValues(valores);
        return hecho;
    };
    // The same query as getDatosUpdateConciliacionTimbrado, but with the year, month and code
    // fixed when the operations were built.
    ops->datosUpdate = [api, empresa, anio, mes, razon](VelaParams &) {
        return api->obtenerPeriodosAConciliarTimbrado(empresa, anio, mes, razon).toByteArray();
    };
    return ops;
}

std::shared_ptr<PeticionWS> DmTimbrado::peticionConciliacion(TipoPeticionWS tipo,
                                                             const VelaParams &parametros,
                                                             ProgressConciliacionTimbradoCallback avance)
{
    auto peticion = std::make_shared<PeticionWS>();
    peticion->tipoPeticion = tipo;
    peticion->oParamsConciliacion = parametros;
    // Added to the request's own copy; the caller's parameters stay as they were.
    peticion->oParamsConciliacion.addVariant(QStringLiteral("EMPRESA"),
                                             m_ctx.empresa ? m_ctx.empresa() : OleVariant());
    peticion->operacionesConciliacion = operacionesConciliacion();
    peticion->aCallbackActualizacion = std::move(avance);
    const VelaClientRegistry *registro = m_ctx.registro ? m_ctx.registro() : nullptr;
    peticion->sURL = registro == nullptr ? QString() : obtieneURLServicioTimbrado(*registro);
    return peticion;
}

// The request must come with its operations and parameters filled in, as peticionConciliacion
// leaves it.
bool DmTimbrado::ejecutaConciliacion(const std::shared_ptr<PeticionWS> &peticion, ILogBitacora *forma)
{
    const VelaClientRegistry *registro = m_ctx.registro ? m_ctx.registro() : nullptr;
    ManejadorPeticiones manejador(forma, registro == nullptr ? OpcionesPeticiones()
                                                             : OpcionesPeticiones::de(*registro));
    peticion->lProceso = true;
    manejador.agregarPeticionWS(peticion);
    esperaPeticion(manejador, *peticion);
    const VelaParams &p = peticion->oParamsConciliacion;
    const int i = p.indexOf(QStringLiteral("ERROR_CONCILIACION"));
    // Success needs ERROR_CONCILIACION present and false: if the parameter is missing, the run
    // counts as failed.
    return i >= 0 && !p.at(i).value.toBool();
}

} // namespace cardo
