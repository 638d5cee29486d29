#include "asistencia/widgets/asis_tarjeta.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/campos_lectura.h"

#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kAsisTarjetaCaption = "Tarjeta Diaria";

const std::pair<const char *, const char *> kAsisTarjetaCampos[] = {
    {"AU_FECHA", "Fecha:"},           {"AU_DIA_SEM", "Día:"},         {"HO_CODIGO", "Horario:"},
    {"AU_STATUS", "Status:"},         {"AU_TIPODIA", "Tipo de Día:"}, {"AU_TIPO", "Incidencia:"},
    {"AU_STA_FES", "Festivo:"},       {"AU_HORASCK", "Ordinarias:"},  {"AU_HORAS", "Por Pagar:"},
    {"AU_EXTRAS", "Extras:"},         {"AU_TARDES", "Tardes:"},       {"CB_TURNO", "Turno:"},
    {"CB_CLASIFI", "Clasificación:"}, {"CB_PUESTO", "Puesto:"},       {"US_CODIGO", "Modificó:"},
};

} // namespace

AsisTarjeta::AsisTarjeta(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisConsulta(std::move(puerta), parent)
    , m_dm(dm)
    , m_tarjeta(new DataSource(this))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kAsisTarjetaCaption));
    setIndexDerechos(AsistenciaNumeros::kDerechoTarjetaDiaria);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stFecha);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(
            0, creaCamposLectura(m_tarjeta,
                                 std::vector<std::pair<const char *, const char *>>(
                                     std::begin(kAsisTarjetaCampos), std::end(kAsisTarjetaCampos)),
                                 3, areaCliente()));
    }
    resize(820, 520);
}

void AsisTarjeta::conectaDatos()
{
    VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
    tarjeta.conectar();
    VelaClientDataSet &checadas = m_dm.cdsChecadas();
    m_tarjeta->setDataSet(nullptr);
    m_tarjeta->setDataSet(&tarjeta);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&checadas);
}

void AsisTarjeta::refrescaDatos()
{
    m_dm.cdsAsisTarjeta().refrescar();
    doBestFit();
}

bool AsisTarjeta::noHayDatos() const
{
    const VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
    return !tarjeta.isActive() || tarjeta.isEmpty();
}

bool AsisTarjeta::puedeBorrar(QString &mensaje) const
{
    return BaseGridLectura::puedeBorrar(mensaje) && (!puerta() || puerta()(m_tarjeta->dataSet(), mensaje));
}

void AsisTarjeta::agregar()
{
    m_dm.cdsAsisTarjeta().agregar();
    doBestFit();
}

void AsisTarjeta::borrar()
{
    m_dm.cdsAsisTarjeta().borrar();
    doBestFit();
}

void AsisTarjeta::modificar()
{
    m_dm.cdsAsisTarjeta().modificar();
    doBestFit();
}

} // namespace cardo
