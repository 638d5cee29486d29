/*
 * Puts two date boxes above the grid and shows the attendance calendar for that range. The data
 * module holds the range: the boxes are filled from it, and a change goes back to it before the
 * rows are fetched again. Adding, deleting and editing are passed to the calendar's data set,
 * after which the columns are fitted anew.
 */
#include "asistencia/widgets/asis_calendario.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kAsisCalendarioCaption = "Calendario de Asistencia";

// Field name and column title. A field of the data set that is not listed here stays hidden.
const std::pair<const char *, const char *> kAsisCalendarioColumnas[] = {
    {"AU_FECHA", "Fecha"},        {"AU_STATUS", "Día"},         {"AU_TIPODIA", "Tipo"},
    {"AU_HORASCK", "Ordinarias"}, {"AU_HORAS", "Por Pagar"},    {"AU_EXTRAS", "Extras"},
    {"AU_PER_CG", "Permiso C/G"}, {"AU_PER_SG", "Permiso S/G"}, {"AU_DES_TRA", "Descanso"},
    {"AU_TARDES", "Tardes"},      {"AU_TIPO", "Incidencia"},
};

} // namespace

// The form keeps a reference to dm, so the data module must outlive it.
AsisCalendario::AsisCalendario(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisConsulta(std::move(puerta), parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kAsisCalendarioCaption));
    setIndexDerechos(AsistenciaNumeros::kDerechoCalendario);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    auto *panel = new QWidget(areaCliente());
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    m_fechaIni = new VelaFecha(panel);
    m_fechaIni->setObjectName(QStringLiteral("VFechaIni"));
    m_fechaFin = new VelaFecha(panel);
    m_fechaFin->setObjectName(QStringLiteral("VFechaFin"));
    fila->addWidget(new QLabel(QStringLiteral("Fecha Inicial:"), panel));
    fila->addWidget(m_fechaIni);
    fila->addSpacing(16);
    fila->addWidget(new QLabel(QStringLiteral("Fecha Final:"), panel));
    fila->addWidget(m_fechaFin);
    fila->addStretch(1);
    // Index 0 places the dates above whatever the base class has already laid out.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, panel);
    }
    // The range has to be set before it is read into the boxes.
    m_dm.setCalendarioInicio();
    m_fechaIni->setValue(m_dm.calFechaIni());
    m_fechaFin->setValue(m_dm.calFechaFin());
    // Connected after the boxes have their values, so filling them does not start a fetch while
    // the form is still being built.
    connect(m_fechaIni, &VelaFecha::valueChanged, this, &AsisCalendario::cambiaRango);
    connect(m_fechaFin, &VelaFecha::valueChanged, this, &AsisCalendario::cambiaRango);
    resize(900, 520);
}

void AsisCalendario::cambiaRango()
{
    // Skips the fetch when a signal brings no new range, such as a box set again to the date it
    // already had.
    if (m_fechaIni->value() == m_dm.calFechaIni() && m_fechaFin->value() == m_dm.calFechaFin()) {
        return;
    }
    m_dm.setCalFechaIni(m_fechaIni->value());
    m_dm.setCalFechaFin(m_fechaFin->value());
    refrescaDatos();
}

void AsisCalendario::conectaDatos()
{
    VelaClientDataSet &calendario = m_dm.cdsAsisCalendario();
    calendario.conectar();
    // Everything is hidden first, then the listed columns are shown. This runs after conectar, and
    // findField passes over a listed name that the data set lacks.
    for (int i = 0; i < calendario.fieldCount(); ++i) {
        calendario.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kAsisCalendarioColumnas) {
        if (Field *f = calendario.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Detaching first makes the next call a real change even when this data set was already
    // attached, so the new titles and visibility are taken up.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&calendario);
}

void AsisCalendario::refrescaDatos()
{
    m_dm.cdsAsisCalendario().refrescar();
    // Fitted after the fetch, so the widths follow the new rows.
    doBestFit();
}

void AsisCalendario::agregar()
{
    m_dm.cdsAsisCalendario().agregar();
    doBestFit();
}

void AsisCalendario::borrar()
{
    m_dm.cdsAsisCalendario().borrar();
    doBestFit();
}

void AsisCalendario::modificar()
{
    m_dm.cdsAsisCalendario().modificar();
    doBestFit();
}

} // namespace cardo
