#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_tools.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/paquetes_timbrado.h"
#include "timbrado/reportes_xml.h"

#include <algorithm>

namespace cardo {

namespace {

constexpr int kPaqueteMinimoTimbrado = 100;
constexpr int kCamposPeriodoTimbrado = 9;

const QString kTituloExportacionRecibos = QStringLiteral("Exportación de Recibos");

void avisaErrorTimbrado(const QString &titulo, const QString &texto)
{
    if (DataSetDialogs *cajas = DataSetDialogs::current()) {
        cajas->dialogoError(titulo, texto);
    }
}

std::optional<OleVariant> parametro(const VelaParams &params, const QString &nombre)
{
    const int i = params.indexOf(nombre);
    if (i < 0 || params.at(i).value.isNull() || params.at(i).value.isEmpty()) {
        return std::nullopt;
    }
    return params.at(i).value;
}

} // namespace

QStringList DmTimbrado::getRecibosList(const VelaParams &parametros, const VelaParams &periodicidad,
                                       const OpcionesRecibosTimbrado &opciones)
{
    VelaClientDataSet &periodos = dataSet(QStringLiteral("cdsPeriodosTimbrar"));
    VelaClientDataSet &recibos = dataSet(QStringLiteral("cdsRecibosTimbrar"));
    if (!periodos.isActive() || periodos.isEmpty() || !recibos.isActive() || recibos.isEmpty()) {
        return {};
    }
    QString encabezado;
    QString periodo;
    try {
        periodos.first();
        encabezado = escribeEncabezado(cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger(), 0, false);
        const std::optional<OleVariant> ajuste = parametro(parametros, QStringLiteral("FechaAjuste"));
        const std::optional<OleVariant> frecuencia = parametro(periodicidad, QStringLiteral("PeriodicidadNomina"));
        if ((opciones.ajustaPago && ajuste) || frecuencia) {
            periodos.edit();
            if (opciones.ajustaPago && ajuste) {
                periodos.field(QStringLiteral("Pago")).setAsDateTime(ajuste->toDateTime());
            }
            if (frecuencia) {
                periodos.field(QStringLiteral("Frecuencia")).setAsInteger(frecuenciaTimbrado(frecuencia->toInt()));
            }
            periodos.post();
        }
        std::optional<PeriodoOriginal> original;
        const auto year = parametro(parametros, QStringLiteral("OriginalYear"));
        const auto tipo = parametro(parametros, QStringLiteral("OriginalTipo"));
        const auto numero = parametro(parametros, QStringLiteral("OriginalNumero"));
        if (year && tipo && numero) {
            original = PeriodoOriginal{year->toInt(), tipo->toInt(), numero->toInt()};
        }
        periodo = DmXMLTools::rowToXMLNodeStr(
            XmlCursorDataSet(periodos), QStringLiteral("PERIODO"), kCamposPeriodoTimbrado,
            atributosPeriodoTimbrado(opciones.detalle, timbradoPruebas, opciones.descripcion, original));
    } catch (const Error &e) {
        avisaErrorTimbrado(kTituloExportacionRecibos,
                           QStringLiteral("No hay información respecto a las nóminas seleccionadas ") + e.message());
        return {};
    }

    std::vector<SeccionPaquete> secciones;
    const auto agrega = [&](bool pedida, const char *nombre, const char *lista, const char *elemento,
                            const char16_t *reporte, std::optional<QStringList> enteros, bool detalle) {
        if (pedida) {
            secciones.push_back({&dataSet(QString::fromLatin1(nombre)), QString::fromLatin1(lista),
                                 QString::fromLatin1(elemento), QString::fromUtf16(reporte), std::move(enteros),
                                 detalle, !detalle});
        }
    };
    agrega(opciones.detalle, "cdsRecibosDetalleTimbrar", "MONTOS", "MONTO", kReporteDetalleTimbrado, std::nullopt,
           true);
    agrega(opciones.incapacidades, "cdsRecibosIncapacidades", "INCAPACIDADES", "INCAPACIDAD",
           kReporteIncapacidadesTimbrado, QStringList{QStringLiteral("Tipo"), QStringLiteral("Dias"), QStringLiteral("Numero")}, false);
    agrega(opciones.tiempoExtra, "cdsRecibosTiempoExtra", "EXTRAS", "EXTRA", kReporteTiempoExtraTimbrado,
           QStringList{QStringLiteral("DiasDoble"), QStringLiteral("HorasDoble"), QStringLiteral("DiasTriple"), QStringLiteral("HorasTriple"), QStringLiteral("Numero")}, false);
    agrega(opciones.subContratos, "cdsRecibosSubContratos", "SUBCONTRATOS", "SUBCONTRATO",
           kReporteSubContratosTimbrado, QStringList{QStringLiteral("Numero"), QStringLiteral("RFC"), QStringLiteral("Tiempo")}, false);

    const VelaClientRegistry *registro = m_ctx.registro ? m_ctx.registro() : nullptr;
    const int tamano =
        std::max(kPaqueteMinimoTimbrado, registro != nullptr ? leeTimbradoPaqueteSize(*registro) : 0);
    PaquetesTimbrado paquetes = construyePaquetesTimbrado(encabezado, periodo, recibos, secciones, tamano);
    recibos.first();
    if (!paquetes.error.isEmpty()) {
        avisaErrorTimbrado(kTituloExportacionRecibos, paquetes.error);
        return {};
    }
    return paquetes.peticiones;
}

} // namespace cardo
