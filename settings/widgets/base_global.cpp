/*
 * Runs a settings page from showing to closing: showing it connects the lookup tables, sets the
 * buttons by the modify right and loads the controls; OK writes them back and closes the page if
 * m_lastAction then reads kGuardado. The static helpers build form rows whose controls carry a
 * setting number, and cargar and descargar pass the whole page to the routines that move values
 * between controls and settings. usaTabla and setBuscaTabla may be called in either order, but
 * both must come before the showing for formShow to connect the tables.
 */
#include "settings/widgets/base_global.h"

#include "foundation/widgets/vela_dialogo.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_edit.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QCheckBox>
#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace cardo {

static const char *const kBaseGlobalCancelar = "&Cancelar";
static const char *const kBaseGlobalCancelarHint = "Cancelar Cambios";
static const char *const kBaseGlobalSalir = "&Salir";
static const char *const kBaseGlobalSalirHint = "Cerrar Pantalla y Salir";
static const char *const kBaseGlobalErrorLeer = "Error Al Leer Valores Globales";
static const char *const kBaseGlobalErrorEscribir = "Error Al Escribir Valores Globales";
static const char *const kBaseGlobalSinModificar = "No Tiene Permiso Para Modificar Registros";
static const char *const kBaseGlobalSinImprimir = "No Tiene Permiso Para Imprimir Registros";
static const char *const kBaseGlobalCrearCarpeta = "La carpeta %1 no existe. ¿Desea crearla?";

// The inherited direct links from the buttons to accept and reject are cut first; left in place,
// OK would close the page even when nothing was written. The lambdas call okClick and
// cancelarClick as virtual methods at click time, so a derived page's overrides run.
BaseGlobal::BaseGlobal(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : VelaDlgModal(parent)
    , m_global(global)
    , m_tieneDerecho(std::move(tieneDerecho))
{
    disconnect(ok(), &QPushButton::clicked, this, &VelaDlgModal::accept);
    disconnect(cancelar(), &QPushButton::clicked, this, &VelaDlgModal::reject);
    connect(ok(), &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelar(), &QPushButton::clicked, this, [this] { cancelarClick(); });
}

// An empty rights function grants nothing. The index is read at each call, so setIndexDerechos
// must be called before the page is shown for the buttons to follow the right index.
bool BaseGlobal::tieneDerechoPagina(int bit) const
{
    return m_tieneDerecho && m_tieneDerecho(m_indexDerechos, bit);
}

// sMensaje is written only when the right is missing; otherwise the caller's text stays as it was.
bool BaseGlobal::puedeModificar(QString &sMensaje) const
{
    const bool puede = tieneDerechoPagina(8);
    if (!puede) {
        sMensaje = QString::fromUtf8(kBaseGlobalSinModificar);
    }
    return puede;
}

bool BaseGlobal::puedeImprimir(QString &sMensaje) const
{
    const bool puede = tieneDerechoPagina(16);
    if (!puede) {
        sMensaje = QString::fromUtf8(kBaseGlobalSinImprimir);
    }
    return puede;
}

void BaseGlobal::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Loading again then would overwrite what the user has typed.
    if (!event->spontaneous()) {
        formShow();
    }
}

void BaseGlobal::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handling of Esc calls reject, which would skip cancelarClick and with it the
    // kCancelado mark and any override of a page.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelarClick();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

QLabel *BaseGlobal::agregaFila(QFormLayout *forma, const QString &caption, QWidget *control)
{
    auto *etiqueta = new QLabel(caption);
    etiqueta->setBuddy(control);
    forma->addRow(etiqueta, control);
    return etiqueta;
}

// The new form comes back through forma and belongs to the group, so the caller must not delete
// it.
QGroupBox *BaseGlobal::creaGrupo(const QString &titulo, QWidget *parent, QFormLayout *&forma)
{
    auto *grupo = new QGroupBox(titulo, parent);
    forma = new QFormLayout(grupo);
    return grupo;
}

QCheckBox *BaseGlobal::agregaCheck(QFormLayout *forma, int numero, const QString &caption, QWidget *parent)
{
    auto *c = creaGlobal<QCheckBox>(numero, parent);
    agregaFila(forma, caption, c);
    return c;
}

VelaNumero *BaseGlobal::agregaNumero(QFormLayout *forma, int numero, const QString &caption,
                                     MascaraNumerica mascara, QWidget *parent, int ancho)
{
    auto *n = creaGlobal<VelaNumero>(numero, parent);
    n->setMascaraNumerica(mascara);
    n->setMaximumWidth(ancho);
    agregaFila(forma, caption, n);
    return n;
}

VelaEdit *BaseGlobal::agregaEdit(QFormLayout *forma, int numero, const QString &caption, QWidget *parent,
                                 int ancho)
{
    auto *e = creaGlobal<VelaEdit>(numero, parent);
    e->setMinimumWidth(ancho);
    agregaFila(forma, caption, e);
    return e;
}

// A widget takes a single layout, so a page calls this once and puts no other layout on its client
// area.
QTabWidget *BaseGlobal::creaPaginas()
{
    auto *raiz = new QVBoxLayout(areaCliente());
    auto *paginas = new QTabWidget(areaCliente());
    paginas->setObjectName(QStringLiteral("Paginas"));
    raiz->addWidget(paginas);
    return paginas;
}

VelaKeyCombo *BaseGlobal::agregaLista(QFormLayout *forma, int numero, const QString &caption,
                                      ListasFijas lista, QWidget *parent, int offset)
{
    auto *combo = creaGlobal<VelaKeyCombo>(numero, parent);
    combo->setOffset(offset);
    combo->setListaFija(lista);
    agregaFila(forma, caption, combo);
    return combo;
}

void BaseGlobal::usaTabla(VelaKeyLookup *control, const char *dataSet)
{
    const QString nombre = QString::fromLatin1(dataSet);
    if (m_buscaTabla) {
        control->setLookupDataset(m_buscaTabla(nombre));
    }
    // The pair is kept even when no search function is set yet, so that setBuscaTabla can resolve
    // it later. The control is held in a QPointer, which turns null if the control is destroyed
    // first.
    m_tablas.emplace_back(control, nombre);
}

// Resolves again all the lookups registered so far; an empty function takes their data sets away.
void BaseGlobal::setBuscaTabla(BuscaTabla busca)
{
    m_buscaTabla = std::move(busca);
    for (const auto &[control, nombre] : m_tablas) {
        if (!control.isNull()) {
            control->setLookupDataset(m_buscaTabla ? m_buscaTabla(nombre) : nullptr);
        }
    }
}

void BaseGlobal::formShow()
{
    // Tables are connected before cargar so that the lookups have them ready when their keys are
    // loaded. Each has its own try block: one that fails is reported, and the rest and the loading
    // still go on.
    for (const auto &[control, nombre] : m_tablas) {
        VelaLookupDataSet *ds = control.isNull() ? nullptr : control->lookupDataset();
        if (ds == nullptr) {
            continue;
        }
        try {
            // Declared inside the try block, this object is destroyed before the handler opens its
            // dialog.
            const CursorEspera espera;
            ds->conectar();
        } catch (const std::exception &error) {
            dialogoExcepcion(windowTitle(), QString::fromUtf8(kBaseGlobalErrorLeer), error, 0);
        }
    }
    QString mensaje;
    // Both branches set the same properties, so a page shown again under other rights keeps
    // nothing of its earlier state.
    if (puedeModificar(mensaje)) {
        ok()->setEnabled(true);
        ok()->setVisible(true);
        cancelar()->setText(QString::fromUtf8(kBaseGlobalCancelar));
        cancelar()->setToolTip(QString::fromUtf8(kBaseGlobalCancelarHint));
    } else {
        ok()->setEnabled(false);
        ok()->setVisible(false);
        cancelar()->setText(QString::fromUtf8(kBaseGlobalSalir));
        cancelar()->setToolTip(QString::fromUtf8(kBaseGlobalSalirHint));
    }
    cargar();
}

void BaseGlobal::cargar()
{
    try {
        const CursorEspera espera;
        cargaControles(m_global, m_globales, *this);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBaseGlobalErrorLeer), error, 0);
    }
}

void BaseGlobal::descargar()
{
    try {
        const CursorEspera espera;
        descargaControles(m_global, m_globales, *this, m_actualizaDiccion);
        // Reached only when descargaControles returned without throwing.
        m_lastAction = kGuardado;
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBaseGlobalErrorEscribir), error, 0);
    }
}

void BaseGlobal::okClick()
{
    okBase();
}

void BaseGlobal::okBase()
{
    // Without the modify right the page cannot save, whatever presses its hidden button.
    QString mensaje;
    if (!puedeModificar(mensaje)) {
        return;
    }
    descargar();
    // descargar returns nothing and can be overridden, so its result travels in m_lastAction: an
    // override that saves by itself has to set kGuardado or the page stays open.
    if (m_lastAction == kGuardado) {
        done(mrOk);
    }
}

void BaseGlobal::cancelarClick()
{
    // Set before done, so the caller finds it when the modal run returns.
    m_lastAction = kCancelado;
    done(mrCancel);
}

// Every way out except success returns actual unchanged, so the caller can assign the result
// without checking it.
QString BaseGlobal::buscaDirectorio(const QString &actual)
{
    QFileDialog dialogo(this, QString(), actual);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly, true);
    if (ejecutaModal(dialogo) != mrOk || dialogo.selectedFiles().isEmpty()) {
        return actual;
    }
    const QString carpeta = QDir::toNativeSeparators(dialogo.selectedFiles().constFirst());
    if (!QDir(carpeta).exists()) {
        // The order of the conditions matters: mkpath runs only after the user has agreed. It also
        // creates missing parents, so for a/b/c with only a present it makes b and c; if it fails,
        // the old folder is kept.
        if (!dialogoConfirma(windowTitle(), QString::fromUtf8(kBaseGlobalCrearCarpeta).arg(carpeta), 0,
                             MsgDlgBtn::mbYes) ||
            !QDir().mkpath(carpeta)) {
            return actual;
        }
    }
    return carpeta;
}

} // namespace cardo
