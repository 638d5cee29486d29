/*
 * Lists the temporary classifications of the attendance date and edits one of them in a dialog.
 * Both classes work on the same data set, cdsClasifiTemp(): the screen passes its add, delete and
 * modify orders to it, and the dialog binds its controls to its current row. The level count,
 * level names and field rights come from callbacks of the context, and each is tested before the
 * call because it may be unset. The helpers at the top give both classes the same fallback values.
 */
#include "asistencia/widgets/clasificaciones_temp.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/forms/barra_edicion.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

const char *const kClasifTemporalCaption = "Clasificaciones Temporales";

// The clamp keeps the count within the nine CB_NIVEL fields that the dialog builds: 12 gives 9,
// and a negative count or an unset callback gives 0, which shows no level at all.
int ctNiveles(DmAsistencia &dm)
{
    const ContextoAsistencia &c = dm.contexto();
    return std::clamp(c.numNiveles ? c.numNiveles() : 0, 0, 9);
}

// A name that is blank after trimming falls back to the number, so level 3 reads "Nivel 3".
QString ctNombreNivel(DmAsistencia &dm, int nivel)
{
    const ContextoAsistencia &c = dm.contexto();
    const QString nombre = c.nombreNivel ? c.nombreNivel(nivel).trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("Nivel %1").arg(nivel) : nombre;
}

// An unset callback counts as no right, which hides the field's row in the dialog.
bool ctDerecho(DmAsistencia &dm, int bit)
{
    const ContextoAsistencia &c = dm.contexto();
    return c.tieneDerecho && c.tieneDerecho(kDerechoCamposClasifiTemp, bit);
}

} // namespace

// ---- The screen ----

ClasifTemporal::ClasifTemporal(DmAsistencia &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kClasifTemporalCaption));
    setIndexDerechos(kDerechoClasifiTemp);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    m_fecha = new VelaFecha(areaCliente());
    m_fecha->setObjectName(QStringLiteral("AsistenciaFechaZF"));
    m_fecha->setToolTip(QStringLiteral("Fecha Default para Tarjetas de Asistencia"));
    fila->addWidget(new QLabel(QStringLiteral("Fecha Activa :"), areaCliente()));
    fila->addWidget(m_fecha);
    fila->addStretch(1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertLayout(0, fila);
    }
    // An empty date or the date the session already has is ignored, so neither causes a new read.
    // For another date the session must change before refrescaDatos(), which puts the session's
    // date back in the control and would otherwise undo the choice.
    connect(m_fecha, &VelaFecha::valueChanged, this, [this] {
        const ContextoAsistencia &c = m_dm.contexto();
        const DateTime fecha = m_fecha->value();
        if (fecha.days() == 0 || (c.fechaAsistencia && c.fechaAsistencia() == fecha)) {
            return;
        }
        if (c.setAsistencia) {
            c.setAsistencia(fecha);
        }
        refrescaDatos();
    });
    resize(900, 520);
}

// Signals are blocked so that a date set from here does not reach the valueChanged handler as if
// the user had picked it.
void ClasifTemporal::muestraFecha()
{
    const ContextoAsistencia &c = m_dm.contexto();
    m_fecha->blockSignals(true);
    m_fecha->setValue(c.fechaAsistencia ? c.fechaAsistencia() : DateTime());
    m_fecha->blockSignals(false);
}

// Every field is hidden first and only the listed ones are shown again, so a new field of the data
// set does not appear until it is added here. A listed field that the data set lacks is skipped.
// With three levels in use, CB_NIVEL4 and above stay hidden.
void ClasifTemporal::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsClasifiTemp();
    ds.conectar();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    const auto muestra = [&ds](const QString &campo, const QString &titulo) {
        if (Field *f = ds.findField(campo)) {
            f->setVisible(true);
            f->setDisplayLabel(titulo);
        }
    };
    muestra(QStringLiteral("CB_CODIGO"), QStringLiteral("Número"));
    muestra(QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre Completo"));
    muestra(QStringLiteral("CB_PUESTO"), QStringLiteral("Puesto"));
    muestra(QStringLiteral("CB_CLASIFI"), QStringLiteral("Clasific."));
    muestra(QStringLiteral("CB_TURNO"), QStringLiteral("Turno"));
    for (int n = 1; n <= ctNiveles(m_dm); ++n) {
        muestra(QStringLiteral("CB_NIVEL%1").arg(n), ctNombreNivel(m_dm, n));
    }
    muestra(QStringLiteral("US_DESCRIP"), QStringLiteral("Capturó"));
    muestraFecha();
    // Going through null makes this a change of data set even when ds was already attached; it
    // comes last so that the visibility and titles are set before the source gets it.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

void ClasifTemporal::refrescaDatos()
{
    muestraFecha();
    m_dm.cdsClasifiTemp().refrescar();
    doBestFit();
}

void ClasifTemporal::agregar()
{
    m_dm.cdsClasifiTemp().agregar();
    doBestFit();
}

void ClasifTemporal::borrar()
{
    m_dm.cdsClasifiTemp().borrar();
    doBestFit();
}

void ClasifTemporal::modificar()
{
    m_dm.cdsClasifiTemp().modificar();
    doBestFit();
}

// ---- The dialog ----

EditClasifTemporal::EditClasifTemporal(DmAsistencia &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditClasifTemporal"));
    setWindowTitle(QString::fromUtf8(kClasifTemporalCaption));
    setIndexDerechos(kDerechoClasifiTemp);
    setContextoAyuda(this, ClasifTemporal::kAyuda);
    setTiposValorActivo(TipoEstado::stFecha, TipoEstado::stNinguno);
    barra()->setNavegadorEnabled(false);
    for (QAction *a : {barra()->primero(), barra()->anterior(), barra()->siguiente(), barra()->ultimo()}) {
        a->setVisible(false);
    }
    m_forma = new QFormLayout(areaEdicion());
    // Adds one labelled lookup row bound to a field. The object name is the field name, and
    // camposVisibles() returns those names, so the two must stay in step.
    const auto busca = [this](const char *campo, const QString &titulo, VelaLookupDataSet *fuente) {
        auto *control = new VelaDBKeyLookup(areaEdicion());
        control->setObjectName(QString::fromLatin1(campo));
        control->setLookupDataset(fuente);
        control->setEditarSoloActivos(true);
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
        m_forma->addRow(titulo, control);
        m_controles.push_back(control);
        return control;
    };
    const ContextoAsistencia &c = m_dm.contexto();
    VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr;
    if (empleados != nullptr) {
        auto *control = busca("CB_CODIGO", QStringLiteral("Empleado:"), empleados);
        // Undoes the active-only setting that busca() gives every lookup; the employee is the one
        // field here that does not keep it.
        control->setEditarSoloActivos(false);
        m_empleado = control;
    } else {
        // Without an employee lookup the number is typed in a plain edit. It carries the same
        // object name and field, so the rest of the dialog works with either control through
        // m_empleado.
        auto *control = new VelaDBEdit(areaEdicion());
        control->setObjectName(QStringLiteral("CB_CODIGO"));
        control->setDataSource(dataSource());
        control->setDataField(QStringLiteral("CB_CODIGO"));
        m_forma->addRow(QStringLiteral("Empleado:"), control);
        m_controles.push_back(control);
        m_empleado = control;
    }
    // The levels in use whose field the user may change, then shift, classification and position.
    int niveles = 0;
    for (int n = 1; n <= 9; ++n) {
        // The Latin-1 buffer is a temporary that lives until the end of this statement; busca()
        // copies the name into strings and does not keep the pointer.
        QWidget *nivel =
            busca(QStringLiteral("CB_NIVEL%1").arg(n).toLatin1().constData(), ctNombreNivel(m_dm, n) + u':',
                  m_dm.lookupConectado(QStringLiteral("cdsNivel%1").arg(n)));
        // All nine level rows are built and the unwanted ones hidden, so a level shows only when
        // it is in use and the user holds its right.
        const bool visible = n <= ctNiveles(m_dm) && ctDerecho(m_dm, bitCampoNivel(n));
        m_forma->setRowVisible(nivel, visible);
        niveles += visible ? 1 : 0;
    }
    const std::tuple<const char *, const char *, const char *, int> kCampos[] = {
        {"CB_TURNO", "Turno:", "cdsTurnos", kBitCampoTurno},
        {"CB_CLASIFI", "Clasificación:", "cdsClasifi", kBitCampoClasifi},
        {"CB_PUESTO", "Puesto:", "cdsPuestos", kBitCampoPuesto},
    };
    for (const auto &[campo, titulo, fuente, bit] : kCampos) {
        QWidget *control =
            busca(campo, QString::fromUtf8(titulo), m_dm.lookupConectado(QString::fromLatin1(fuente)));
        m_forma->setRowVisible(control, ctDerecho(m_dm, bit));
    }
    setFirstControl(m_empleado);
    // The height counts only the visible level rows: with three of them it is 3 * 23 + 242 = 311,
    // and with none 242. Hiding the shift, classification or position does not change it.
    resize(440, niveles * 23 + 242);
}

// Reads the form itself rather than the rights, so the answer is what the layout shows at the time
// of the call.
QStringList EditClasifTemporal::camposVisibles() const
{
    QStringList campos;
    for (int fila = 0; fila < m_forma->rowCount(); ++fila) {
        QLayoutItem *item = m_forma->itemAt(fila, QFormLayout::FieldRole);
        if (item != nullptr && item->widget() != nullptr && m_forma->isRowVisible(fila)) {
            campos << item->widget()->objectName();
        }
    }
    return campos;
}

void EditClasifTemporal::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsClasifiTemp();
    ds.conectar();
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
}

void EditClasifTemporal::habilitaControles()
{
    // The base goes first so that the state set below for the employee and its label is the last
    // one applied.
    BaseEdicion::habilitaControles();
    // The employee of a stored row does not change.
    m_empleado->setEnabled(insertando());
    if (QWidget *etiqueta = m_forma->labelForField(m_empleado)) {
        etiqueta->setEnabled(insertando());
    }
}

} // namespace cardo
