#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_tools.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/peticiones_recibos.h"
#include "timbrado/reportes_xml.h"

#include <algorithm>

namespace cardo {

namespace {

constexpr int kPaqueteMinimo = 100;
constexpr int kPaqueteSinPaquetes = 30000;

void avisaErrorRecibos(const Error &e)
{
    if (DataSetDialogs *cajas = DataSetDialogs::current()) {
        cajas->dialogoError(QStringLiteral("Exportación de Recibos"),
                            QStringLiteral("No hay información respecto a las nóminas seleccionadas ") +
                                e.message());
    }
}

// The opening PERIODO element of the period row; a request never goes without its period.
QString elementoPeriodo(VelaClientDataSet &periodos)
{
    if (!periodos.isActive() || periodos.isEmpty()) {
        throw Error(QStringLiteral("No se ha elegido el periodo."));
    }
    return DmXMLTools::rowToXMLNodeStr(XmlCursorDataSet(periodos), QStringLiteral("PERIODO"), 8, QString());
}

} // namespace

QString DmTimbrado::getPeriodoCancelar(bool filtrar, int txId, bool txInit, ClientDataSet *empleados)
{
    try {
        const int contribuyente = cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger();
        const QString encabezado = escribeEncabezado(contribuyente, txId, txInit);
        const QString periodo = elementoPeriodo(dataSet(QStringLiteral("cdsPeriodosCancelar")));
        const std::vector<EmpleadoRecibo> lista =
            filtrar ? empleadosRecibos(empleados) : std::vector<EmpleadoRecibo>();
        return peticionPeriodoCancelar(encabezado, periodo, &lista);
    } catch (const Error &e) {
        avisaErrorRecibos(e);
        return QString();
    }
}

QStringList DmTimbrado::getPeriodoRecibos(bool usoPaquetes, QStringList &grupos, int tipoPaquetes,
                                          int tipoBusqueda, ClientDataSet *empleados)
{
    grupos.clear();
    try {
        const int contribuyente = cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger();
        const QString encabezado = escribeEncabezado(contribuyente, 0, false);
        const QString periodo = elementoPeriodo(dataSet(QStringLiteral("cdsPeriodosRecibos")));
        const VelaClientRegistry *registro = m_ctx.registro ? m_ctx.registro() : nullptr;
        const int configurado =
            std::max(kPaqueteMinimo, registro != nullptr ? leeTimbradoPaqueteSize(*registro) : 0);
        const int tamano = tipoPaquetes == 0 || usoPaquetes ? configurado : kPaqueteSinPaquetes;
        PaquetesRecibos paquetes = peticionesPeriodoRecibos(encabezado, periodo, empleadosRecibos(empleados),
                                                            tipoPaquetes, tamano, tipoBusqueda == 0);
        grupos = std::move(paquetes.grupos);
        return paquetes.peticiones;
    } catch (const Error &e) {
        avisaErrorRecibos(e);
        return QStringList();
    }
}

} // namespace cardo
