/*
 * Shows one day's card as read-only fields above a grid of its punches. Two sources feed the form:
 * m_tarjeta carries the card to the fields, and the base class's source carries the punches to the
 * grid. Refreshing, adding, deleting and editing go to the card's data set, not to the punches,
 * and so do the checks for empty data and for deletion.
 */
#include "asistencia/widgets/asis_tarjeta.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/campos_lectura.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kAsisTarjetaCaption = "Tarjeta Diaria";

const std::pair<const char *, const char *> kAsisTarjetaCampos[] = {
    {"AU_FECHA", "Fecha:"},        {"AU_DIA_SEM", "Día:"},
    {"AU_STATUS", "Status:"},      {"AU_TIPODIA", "Tipo de Día:"},
    {"AU_HORASCK", "Ordinarias:"}, {"AU_HORAS", "Por Pagar:"},
    {"AU_EXTRAS", "Extras:"},      {"AU_TARDES", "Tardes:"},
    {"AU_STA_FES", "Festivo:"},    {"AU_HOR_MAN", "Horario Manual:"},
    {"AU_PERIODO", "Nómina:"},     {"US_CODIGO", "Modificó:"},
};

// Each code of the card beside its name.
const std::pair<const char *, const char *> kAsisTarjetaCodigos[] = {
    {"HO_CODIGO", "Horario:"},
    {"AU_TIPO", "Incidencia:"},
    {"CB_TURNO", "Turno:"},
    {"CB_PUESTO", "Puesto:"},
    {"CB_CLASIFI", "Clasificación:"},
    {"CB_NOMINA", "Tipo Nómina:"},
    {"HO_DESCRIP", ""},
    {"IN_ELEMENT", ""},
    {"TU_DESCRIP", ""},
    {"PU_DESCRIP", ""},
    {"Clasifi", ""},
    {"NO_DESCRIP", ""},
};

} // namespace

// m_tarjeta is created before the body runs because the field panels bind to it; as a child of the
// form it is deleted with it.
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
        QWidget *campos = creaCamposLectura(m_tarjeta,
                                            std::vector<std::pair<const char *, const char *>>(
                                                std::begin(kAsisTarjetaCampos), std::end(kAsisTarjetaCampos)),
                                            3, areaCliente());
        // The panel may not grow past its preferred height, which leaves the spare room to the
        // grid.
        campos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        vertical->insertWidget(0, campos);
        // The table lists six codes and then their six names, so with two columns entry 0,
        // HO_CODIGO, stands beside entry 6, HO_DESCRIP. A code added to the first half needs its
        // name at the same position in the second.
        QWidget *codigos =
            creaCamposLectura(m_tarjeta,
                              std::vector<std::pair<const char *, const char *>>(
                                  std::begin(kAsisTarjetaCodigos), std::end(kAsisTarjetaCodigos)),
                              2, areaCliente());
        if (auto *rejilla = qobject_cast<QGridLayout *>(codigos->layout())) {
            // The codes narrow, their names wide.
            rejilla->setColumnStretch(1, 1);
            rejilla->setColumnStretch(3, 3);
        }
        codigos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        vertical->insertWidget(1, codigos);
    }
    resize(820, 520);
}

void AsisTarjeta::conectaDatos()
{
    VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
    // Only the card is opened here; the punches are attached as the data module hands them over.
    tarjeta.conectar();
    VelaClientDataSet &checadas = m_dm.cdsChecadas();
    // Each source is emptied first, so attaching the same data set again still counts as a change.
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
    // Decided by the card and not by the grid: a card without punches still counts as data.
    return !tarjeta.isActive() || tarjeta.isEmpty();
}

bool AsisTarjeta::puedeBorrar(QString &mensaje) const
{
    // The base check comes first, and if it refuses, puerta is not called and the message stays
    // the base's. An empty puerta allows the deletion; otherwise it judges the card's row, not the
    // punch selected in the grid.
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
    // Works on the card even when a punch is selected in the grid; the widths are then fitted to
    // whatever the edit left.
    m_dm.cdsAsisTarjeta().modificar();
    doBestFit();
}

} // namespace cardo
