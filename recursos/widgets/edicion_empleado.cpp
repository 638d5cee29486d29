/*
 * Runs the edit cycle of one employee record: bind it, check it, save it, then close or return to
 * editing. Both OK and the close warning save through graba(), which brackets the save with two
 * hooks that descendants override. The record belongs to the data module and is fetched again on
 * each use, so it may be null. Errors from a save are caught in accept() and reject(), not in
 * graba(), which rethrows them.
 */
#include "recursos/widgets/edicion_empleado.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_source.h"
#include "ui/forms/cerrar_edicion.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <optional>

namespace cardo {

EdicionEmpleado::EdicionEmpleado(DmRecursos &dm, const char *caption, int derecho, int ayuda, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(derecho);
    setContextoAyuda(this, ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    // OK runs this dialog's checks and closes after a good save.
    disconnect(ok(), &QPushButton::clicked, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, &EdicionEmpleado::accept);
    connect(dataSource(), &DataSource::focusField, this,
            [this](const Field *campo) { enfocaCampo(campo->fieldName()); });
    // campo is passed on as it comes, null included, so an override of calculaTextos must accept a
    // null field.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        const VelaClientDataSet *ds = empleado();
        if (ds != nullptr && ds->isActive()) {
            calculaTextos(campo);
        }
    });
}

EdicionEmpleado::~EdicionEmpleado()
{
    // The base lets its data set go after this part is gone: the texts are not computed then.
    disconnect(dataSource(), nullptr, this, nullptr);
}

VelaClientDataSet *EdicionEmpleado::empleado() const
{
    return m_dm.cdsDatosEmpleado();
}

void EdicionEmpleado::conectaDatos()
{
    VelaClientDataSet *ds = empleado();
    if (ds != nullptr) {
        ds->conectar();
    }
    // Binding passes through null first, so the source lets go of its set even when the same
    // record is bound again.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(ds);
    if (ds != nullptr && ds->isActive()) {
        calculaTextos(nullptr);
    }
}

void EdicionEmpleado::imprimirForma()
{
    VelaClientDataSet *ds = empleado();
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos para Imprimir"), 0);
    } else if (!s.imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
    } else {
        s.imprimeFormaRegistro(BaseEmpleado::kEntidadEmpleado, *ds);
    }
}

// False means the dialog must stay open: a check failed or changes are still pending. A null
// record passes as saved.
bool EdicionEmpleado::graba()
{
    if (!antesDeGrabar()) {
        return false;
    }
    VelaClientDataSet *ds = empleado();
    // A save the server refused, or that failed on its way, leaves the row in edit with what was
    // typed.
    const auto sigueEditando = qScopeGuard([ds] {
        // This runs on every exit after the checks, exceptions included. A full save leaves
        // changeCount() at 0, so the row is not reopened.
        if (ds != nullptr && ds->isActive() && ds->changeCount() > 0 && !ds->isEditing() && !ds->isEmpty()) {
            ds->edit();
        }
    });
    // OK's save of a dialog that closes on it: its controls and the dialog hear nothing of the row
    // posted nor of what the server's answer puts in it. A save that leaves it open tells them the
    // whole state before anything else is shown.
    std::optional<DataSource::HastaGrabar> hasta;
    // Only accept() sets m_okCierra, so a save started from the close warning keeps the controls
    // informed throughout.
    if (m_okCierra && editando()) {
        hasta.emplace(*dataSource());
    }
    try {
        if (editando()) {
            escribirCambios();
        }
    } catch (...) {
        if (hasta) {
            hasta->anuncia();
        }
        throw;
    }
    if (ds != nullptr && ds->changeCount() > 0) {
        if (hasta) {
            hasta->anuncia();
        }
        return false;
    }
    // On this path the held news is never announced, so the mode is set by hand; cierraDialogo()
    // does not close while editando() is true.
    if (hasta) {
        // The dialog closes in the mode the save left.
        setModo(dataSource()->state());
    }
    despuesDeGrabar();
    return true;
}

void EdicionEmpleado::accept()
{
    bool cerrar = false;
    {
        // The inner block restores the flag before the dialog closes, even if the save throws. In
        // that case cerrar also stays false.
        const QScopedValueRollback okCierra(m_okCierra, m_cierraAlGrabar && isVisible());
        atrapaError(windowTitle(), [this, &cerrar] { cerrar = graba(); });
    }
    if (cerrar && m_cierraAlGrabar && isVisible()) {
        cierraDialogo();
    }
}

void EdicionEmpleado::reject()
{
    // A reject() that arrives while cierraDialogo() is working is ignored, so the close warning is
    // not asked twice.
    if (m_cerrandoDialogo) {
        return;
    }
    if (editando()) {
        // mrOk saves and stays open if that fails, mrIgnore drops the changes, and any other
        // answer returns to editing.
        const ModalResult respuesta = preguntaCerrarEdicionDevEx();
        if (respuesta == mrOk) {
            bool grabado = false;
            atrapaError(windowTitle(), [this, &grabado] { grabado = graba(); });
            if (!grabado) {
                return;
            }
        } else if (respuesta == mrIgnore) {
            cancelarCambios();
        } else {
            return;
        }
    }
    cierraDialogo();
}

void EdicionEmpleado::cierraDialogo()
{
    m_cerrandoDialogo = true;
    // If the row is still in edit, the dialog stays open and only the flag is reset.
    if (!editando()) {
        BaseEdicion::reject();
    }
    m_cerrandoDialogo = false;
}

void EdicionEmpleado::enfocaCampo(const QString &campo)
{
    QWidget *control = findChild<QWidget *>(campo);
    if (control == nullptr) {
        return;
    }
    // The page that holds the control comes forward first.
    for (QWidget *w = control; w != nullptr && w != this; w = w->parentWidget()) {
        // Qt keeps tab pages inside an inner stacked widget, so the tab widget is two parents
        // above its page. For a control placed directly on a page, the first pass finds nothing
        // and the second, with w as the page, matches. The climb goes on, so nested tabs come
        // forward too.
        if (auto *paginas = qobject_cast<QTabWidget *>(
                w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr)) {
            const int i = paginas->indexOf(w);
            if (i >= 0) {
                paginas->setCurrentIndex(i);
            }
        }
    }
    control->setFocus(Qt::OtherFocusReason);
}

void EdicionEmpleado::editaRegistro()
{
    VelaClientDataSet *ds = empleado();
    if (ds != nullptr && ds->isActive() && !ds->isEditing()) {
        ds->edit();
    }
}

QLabel *EdicionEmpleado::renglon(QFormLayout *forma, const char *etiqueta, QWidget *control)
{
    return agregaRenglon(forma, etiqueta, control);
}

// The context's functions are optional: when one is unset, this and the next two helpers answer
// false, an empty text or null.
bool EdicionEmpleado::globalBooleano(int global) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.globalBooleano && c.globalBooleano(global);
}

QString EdicionEmpleado::globalTexto(int global) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.globalTexto ? c.globalTexto(global) : QString();
}

VelaLookupDataSet *EdicionEmpleado::lookupTablas(const char *nombre) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.lookupTablas ? c.lookupTablas(QString::fromLatin1(nombre)) : nullptr;
}

// An unset function counts as the right being denied.
bool EdicionEmpleado::tieneDerecho(int indice, int bit) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.tieneDerecho && c.tieneDerecho(indice, bit);
}

} // namespace cardo
