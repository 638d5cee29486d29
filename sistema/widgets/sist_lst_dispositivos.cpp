/*
 * Builds three windows over the data sets of DmSistema: a list of devices, the editor of one
 * device and the configuration of a cafeteria station. The list and the editor share one device
 * data set, so both work on its current row; the list also leaves the device's name in the module
 * before asking for the configuration. There most controls are bound to fields through a
 * DataSource, while speed, meal type and keyboard use are plain widgets the module reads through
 * an interface. Those are loaded under a flag, so showing them does not start an edit. A save that
 * leaves nothing pending sets a second flag, which lets the OK handler close the dialog.
 */
#include "sistema/widgets/sist_lst_dispositivos.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/tablas/memo_tabla.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kDispCaption = "Lista de Dispositivos";
constexpr int kDispTipoCafeteria = 1;
constexpr int kDispConfigurada = 1;

// A missing field and a null both read as 0. The codes compared against in this code are 1, so a
// row without DI_TIPO or STATUS never passes for a cafeteria or for a configured one.
int dispEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// A check box over an "S"/"N" field that writes it only on the user's click.
QCheckBox *dispCheck(const QString &texto, DataSource *fuente, const char *campo, QWidget *padre)
{
    auto *check = new QCheckBox(texto, padre);
    check->setObjectName(QString::fromLatin1(campo));
    // The lambdas below outlive this call, so they capture a QString of their own; the caller's
    // char pointer only has to last until the function returns.
    const QString nombre = QString::fromLatin1(campo);
    const auto muestra = [check, fuente, nombre] {
        const ClientDataSet *ds = fuente->dataSet();
        const Field *f = ds != nullptr && ds->isActive() ? ds->findField(nombre) : nullptr;
        // setChecked emits toggled, so signals are held back while the row is being shown and no
        // listener takes it for a change by the user.
        const QSignalBlocker bloqueo(check);
        // Only an exact "S" checks the box. A closed data set, a missing field, a null or any
        // other text, "s" included, leaves it unchecked.
        check->setChecked(f != nullptr && !f->isNull() && f->asString() == QLatin1String("S"));
    };
    // The box is the context object of the connections, so they end with it and the lambdas never
    // run on a destroyed widget.
    QObject::connect(fuente, &DataSource::dataChanged, check, muestra);
    QObject::connect(fuente, &DataSource::dataSetReplaced, check, muestra);
    // clicked is not emitted by setChecked, so muestra cannot come back here and write the value
    // it has just read.
    QObject::connect(check, &QCheckBox::clicked, check, [check, fuente, nombre](bool marcado) {
        ClientDataSet *ds = fuente->dataSet();
        if (ds == nullptr || !ds->isActive()) {
            return;
        }
        atrapaError(check->window()->windowTitle(), [&] {
            // A second field changed in the same edit must not start another one, so edit() is
            // called only when the row is not being edited yet.
            if (!ds->isEditing()) {
                ds->edit();
            }
            ds->field(nombre).setAsString(marcado ? QStringLiteral("S") : QStringLiteral("N"));
        });
    });
    return check;
}

// Works for any control with setDataSource and setDataField. The object name is the field name, so
// a control can be found by its field, and the parent owns it. The text behind campo is copied, so
// a temporary is enough.
template <class Control> Control *dispControl(DataSource *fuente, const char *campo, QWidget *padre)
{
    auto *control = new Control(padre);
    control->setObjectName(QString::fromLatin1(campo));
    control->setDataSource(fuente);
    control->setDataField(QString::fromLatin1(campo));
    return control;
}

// The calendar's action: a list of the meal names and the access events; the position is the code.
class ConfiguraAccionDelegate final : public QStyledItemDelegate
{
public:
    // Keeps a pointer and no copy: the list must outlive the delegate, and names changed in it
    // later appear in the next editor that is opened.
    ConfiguraAccionDelegate(const QStringList *acciones, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_acciones(acciones)
    {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The combo is filled for each edit, with the names the list holds at that moment. Their
        // order must not be changed here, because the position is what gets stored.
        auto *lista = new QComboBox(parent);
        lista->setObjectName(QStringLiteral("ZAccion"));
        lista->addItems(*m_acciones);
        return lista;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
        // The field is fetched by column alone, so its value is that of the data set's current
        // row. It holds the code, which is also the position to select.
        const Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
        if (auto *lista = qobject_cast<QComboBox *>(editor); lista != nullptr && campo != nullptr) {
            // A null shows the first entry. A code beyond the list leaves the combo with no
            // selection, index -1, and setModelData then writes nothing, so the unknown code stays
            // as it was.
            lista->setCurrentIndex(campo->isNull() ? 0 : campo->asInteger());
        }
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *modelo = qobject_cast<DataSetTableModel *>(model);
        Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
        auto *lista = qobject_cast<QComboBox *>(editor);
        if (campo == nullptr || lista == nullptr || lista->currentIndex() < 0) {
            return;
        }
        atrapaError(editor->window()->windowTitle(), [&] {
            // The row must be made current before the field is read or written, since the field
            // follows the current row and another one could be compared and changed.
            modelo->setCurrentRow(index.row());
            // Leaving the editor with the same choice does not put the row in edit: with 3 stored,
            // choosing 3 does nothing and choosing 4 edits and writes 4. The null test comes first
            // so that choosing position 0 on a null does store 0.
            if (campo->isNull() || campo->asInteger() != lista->currentIndex()) {
                ClientDataSet &ds = campo->dataSet();
                if (!ds.isEditing()) {
                    ds.edit();
                }
                campo->setAsInteger(lista->currentIndex());
            }
        });
    }

private:
    const QStringList *m_acciones;
};

} // namespace

// ---- The device list ----

SistLstDispositivos::SistLstDispositivos(DmSistema &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kDispCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stSistema, TipoEstado::stNinguno);
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    fila->addStretch(1);
    m_configurar = new QPushButton(QString::fromUtf8("&Configurar cafetería"), areaCliente());
    m_configurar->setObjectName(QStringLiteral("btnConfigurar"));
    // Starts disabled, as there is no row yet; habilitaConfigurar decides once data arrives.
    m_configurar->setEnabled(false);
    fila->addWidget(m_configurar);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        // Position 0 puts the button row above whatever the base has already placed in the area.
        vertical->insertLayout(0, fila);
    }
    m_accionConfigurar = popupMenu()->addAction(QString::fromUtf8("Configurar cafetería"));
    m_accionConfigurar->setEnabled(false);
    connect(m_configurar, &QPushButton::clicked, this, [this] { configuraCafeteria(); });
    connect(m_accionConfigurar, &QAction::triggered, this, [this] { configuraCafeteria(); });
    // The button and the menu entry depend on the current row, so both signals of the source lead
    // to the same recalculation.
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilitaConfigurar(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilitaConfigurar(); });
    resize(900, 520);
}

// The button and the menu entry change together, so neither offers what the other refuses. A
// DI_TIPO of 1 enables them; 2, a null, an empty list or a closed data set disables them.
void SistLstDispositivos::habilitaConfigurar()
{
    const ClientDataSet &ds = m_dm.cdsSistLstDispositivos();
    const bool cafeteria = ds.isActive() && !ds.isEmpty() && dispEntero(ds, "DI_TIPO") == kDispTipoCafeteria;
    m_configurar->setEnabled(cafeteria);
    m_accionConfigurar->setEnabled(cafeteria);
}

void SistLstDispositivos::configuraCafeteria()
{
    ClientDataSet &ds = m_dm.cdsSistLstDispositivos();
    // The method is public and can be called without the button, so it tests the row again and
    // does not rely on the enabled state.
    if (!ds.isActive() || ds.isEmpty() || dispEntero(ds, "DI_TIPO") != kDispTipoCafeteria) {
        return;
    }
    // FormaConfigura receives no device: it takes its data from the module. The name of the
    // current row therefore has to be there before the form is asked for.
    m_dm.setCafIdentificador(ds.field(QStringLiteral("DI_NOMBRE")).asString());
    // The right is tested on use and not when enabling, so a user without it still sees the button
    // active and gets the reason as a message.
    if (!ServiciosForma::actuales().derecho(kDerecho, kBitConfigurar)) {
        dialogoInformacion(
            QString::fromUtf8(kDispCaption),
            QString::fromUtf8("No tiene derechos para modificar \r\nconfiguraciones de cafetería."), 0);
        return;
    }
    // The context supplies the opener as a callback that may be unset; in that case nothing opens.
    if (m_dm.contexto().abreEdicion) {
        m_dm.contexto().abreEdicion(QStringLiteral("FormaConfigura"));
    }
    // Whatever the callback did may have changed the row, so the enabled state is worked out once
    // more.
    habilitaConfigurar();
}

void SistLstDispositivos::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsSistLstDispositivos();
    ds.conectar();
    const std::pair<const char *, const char *> columnas[] = {{"DI_TIPO", "Tipo"},
                                                              {"DI_NOMBRE", "Identificador"},
                                                              {"DI_DESCRIP", "Descripción"},
                                                              {"DI_IP", "IP/Computadora"},
                                                              {"STATUS", "Status configuración"}};
    // Every field is hidden first and only the five listed are shown again, so a field added to
    // the data set later stays out of the grid until it gets a title here. A listed field that the
    // set lacks is skipped.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The set is attached once visibility and titles are ready. Going through nullptr makes this a
    // change of set even when the source already held this one.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    habilitaConfigurar();
}

void SistLstDispositivos::refrescaDatos()
{
    m_dm.cdsSistLstDispositivos().refrescar();
    // Widths depend on the contents, so they are fitted after the new rows have been read.
    doBestFit();
}

void SistLstDispositivos::agregar()
{
    m_dm.cdsSistLstDispositivos().agregar();
}

void SistLstDispositivos::borrar()
{
    m_dm.cdsSistLstDispositivos().borrar();
    // The deleted row may have been the one that set the width of a column.
    doBestFit();
}

void SistLstDispositivos::modificar()
{
    m_dm.cdsSistLstDispositivos().modificar();
}

// ---- One device ----

EditSistLstDispositivos::EditSistLstDispositivos(DmSistema &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditSistLstDispositivos"));
    setWindowTitle(QString::fromUtf8(kDispCaption));
    setIndexDerechos(SistLstDispositivos::kDerecho);
    setContextoAyuda(this, 394000);
    setTiposValorActivo(TipoEstado::stSistema, TipoEstado::stNinguno);
    auto *forma = new QFormLayout(areaEdicion());
    // Kept as a member because showEvent locks it for a cafeteria that is already configured.
    m_tipo = dispControl<VelaDBKeyCombo>(dataSource(), "DI_TIPO", areaEdicion());
    m_tipo->setListaFija(ListasFijas::lfLstDispositivos);
    forma->addRow(QStringLiteral("Tipo:"), m_tipo);
    auto *nombre = dispControl<VelaDBEdit>(dataSource(), "DI_NOMBRE", areaEdicion());
    nombre->setMaxLength(4);
    nombre->setConfirmEdit(true);
    forma->addRow(QStringLiteral("Identificador:"), nombre);
    forma->addRow(QStringLiteral("IP/Computadora:"),
                  dispControl<VelaDBEdit>(dataSource(), "DI_IP", areaEdicion()));
    forma->addRow(QString::fromUtf8("Descripción:"),
                  dispControl<VelaDBEdit>(dataSource(), "DI_DESCRIP", areaEdicion()));
    auto *nota = dispControl<MemoTabla>(dataSource(), "DI_NOTA", areaEdicion());
    nota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    forma->addRow(QStringLiteral("Notas:"), nota);
    setFirstControl(nombre);
    // textEdited comes from the user's typing and not from setText, so the rewrite in capitals
    // does not call this handler again.
    connect(nombre, &QLineEdit::textEdited, nombre, [nombre](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int cursor = nombre->cursorPosition();
            nombre->setText(texto.toUpper());
            // setText sends the cursor to the end, so it is put back. Typing "a" before "C1" gives
            // "aC1" with the cursor at 1; the text becomes "AC1" and the cursor returns to 1
            // instead of 3.
            nombre->setCursorPosition(cursor);
        }
    });
    // The notes are a memo of the row when the list has one.
    const auto muestraNota = [this, nota] {
        const ClientDataSet *ds = dataSource()->dataSet();
        const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("DI_NOTA")) : nullptr;
        nota->setEnabled(f != nullptr);
        // setPlainText emits textChanged, which the handler below takes for typing. Without the
        // blocker, merely moving to a row would put it in edit.
        const QSignalBlocker bloqueo(nota);
        nota->setPlainText(f != nullptr && !f->isNull() ? f->asString() : QString());
    };
    connect(dataSource(), &DataSource::dataChanged, nota, muestraNota);
    connect(nota, &QPlainTextEdit::textChanged, this, [this, nota] {
        ClientDataSet *ds = dataSource()->dataSet();
        Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("DI_NOTA")) : nullptr;
        // Without the field, or with the data set closed, there is nowhere to keep the text, and
        // the row is left untouched.
        if (f == nullptr) {
            return;
        }
        atrapaError(windowTitle(), [&] {
            if (!ds->isEditing()) {
                ds->edit();
            }
            f->setAsString(nota->toPlainText());
        });
    });
    resize(420, 300);
}

void EditSistLstDispositivos::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsSistLstDispositivos();
    ds.conectar();
    // The editor works on the same data set as the list. The source is set only when it holds
    // another one, so calling this again does not rebind the controls.
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
}

void EditSistLstDispositivos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    const ClientDataSet &ds = m_dm.cdsSistLstDispositivos();
    // Worked out each time the dialog is shown, because the same row may have been configured
    // since. DI_TIPO 1 with STATUS 1 locks the type; DI_TIPO 1 with STATUS 0 leaves it open. A row
    // being inserted is never locked, whatever its values.
    const bool configurada = ds.isActive() && !ds.isEmpty() && ds.state() != DataSetState::Insert &&
                             dispEntero(ds, "DI_TIPO") == kDispTipoCafeteria &&
                             dispEntero(ds, "STATUS") == kDispConfigurada;
    m_tipo->setEnabled(!configurada);
}

// ---- The station configuration ----

FormaConfigura::FormaConfigura(DmSistema &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FormaConfigura"));
    setWindowTitle(QString::fromUtf8("Configuración de Cafetería"));
    setIndexDerechos(SistLstDispositivos::kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stSistema, TipoEstado::stNinguno);
    cancelar()->hide();
    DataSource *fuente = dataSource();
    QWidget *datosPagina = datos();
    auto *forma = new QFormLayout(datosPagina);
    forma->addRow(QString::fromUtf8("Estación:"),
                  dispControl<VelaDBTextBox>(fuente, "CF_NOMBRE", datosPagina));
    auto *filaTipo = new QHBoxLayout();
    // Not bound to the data source: cargaControles loads it and the module reads it through
    // tipoComida().
    m_tipoComida = new QSpinBox(datosPagina);
    m_tipoComida->setObjectName(QStringLiteral("CF_TIP_COM"));
    // The range matches the nine CF_TCOM_ fields, so each number that can be chosen has a name
    // field to look up.
    m_tipoComida->setRange(1, 9);
    m_nombreTipo = new QLabel(datosPagina);
    m_nombreTipo->setObjectName(QStringLiteral("lblTipoComida"));
    filaTipo->addWidget(m_tipoComida);
    filaTipo->addWidget(m_nombreTipo, 1);
    forma->addRow(QStringLiteral("Tipo de Comida:"), filaTipo);
    auto *checadas = dispControl<VelaDBKeyCombo>(fuente, "CF_CHECK_S", datosPagina);
    checadas->setListaFija(ListasFijas::lfChecadasSimultaneas);
    forma->addRow(QString::fromUtf8("Checadas Simultáneas:"), checadas);
    forma->addRow(QStringLiteral("Reiniciar Consumos a media noche:"),
                  dispCheck(QString(), fuente, "CF_REINICI", datosPagina));
    auto *filaLimpiar = new QHBoxLayout();
    auto *limpiar = dispControl<VelaDBNumero>(fuente, "CF_T_ESP", datosPagina);
    limpiar->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    filaLimpiar->addWidget(limpiar);
    filaLimpiar->addWidget(new QLabel(QStringLiteral("segundos"), datosPagina), 1);
    forma->addRow(QStringLiteral("Limpiar pantalla en:"), filaLimpiar);
    auto *filaDefaults = new QHBoxLayout();
    filaDefaults->addWidget(new QLabel(QStringLiteral("Empresa:"), datosPagina));
    auto *defEmpresa = dispControl<VelaDBEdit>(fuente, "CF_DEF_COM", datosPagina);
    defEmpresa->setMaxLength(1);
    filaDefaults->addWidget(defEmpresa);
    filaDefaults->addWidget(new QLabel(QStringLiteral("Credencial:"), datosPagina));
    auto *defCredencial = dispControl<VelaDBEdit>(fuente, "CF_DEF_CRE", datosPagina);
    defCredencial->setMaxLength(1);
    filaDefaults->addWidget(defCredencial);
    forma->addRow(QStringLiteral("Defaults:"), filaDefaults);
    auto *vista = new QGroupBox(QString::fromUtf8("Vista de Información:"), datosPagina);
    auto *filasVista = new QVBoxLayout(vista);
    filasVista->addWidget(dispCheck(QStringLiteral("Mostrar Foto"), fuente, "CF_FOTO", vista));
    filasVista->addWidget(dispCheck(QStringLiteral("Mostrar Comidas"), fuente, "CF_COM", vista));
    filasVista->addWidget(dispCheck(QStringLiteral("Mostrar siguiente comida"), fuente, "CF_SIG_COM", vista));
    forma->addRow(vista);
    auto *teclado = new QGroupBox(QStringLiteral("Usa Teclado: "), datosPagina);
    auto *filasTeclado = new QVBoxLayout(teclado);
    // A plain box and not one from dispCheck: it does not write its field, it only starts the
    // edit, and the module asks usaTeclado() for the value.
    m_teclado = new QCheckBox(QStringLiteral("Usa Teclado"), teclado);
    m_teclado->setObjectName(QStringLiteral("CF_TECLADO"));
    filasTeclado->addWidget(m_teclado);
    filasTeclado->addWidget(
        dispCheck(QStringLiteral("Preguntar Tipo de Comida"), fuente, "CF_PRE_TIP", teclado));
    filasTeclado->addWidget(dispCheck(QStringLiteral("Preguntar Cantidad"), fuente, "CF_PRE_QTY", teclado));
    forma->addRow(teclado);
    forma->addRow(QStringLiteral("Letrero:"), dispControl<VelaDBEdit>(fuente, "CF_BANNER", datosPagina));
    m_velocidad = new QSlider(Qt::Horizontal, datosPagina);
    m_velocidad->setObjectName(QStringLiteral("CF_VELOCI"));
    // The limits also bound what velocidad() can return; the value used when none is stored, 5, is
    // the middle.
    m_velocidad->setRange(0, 10);
    forma->addRow(QStringLiteral("Velocidad:"), m_velocidad);
    pageControl()->setTabText(pageControl()->indexOf(datosPagina), QStringLiteral("Generales"));

    auto *comidas = new QWidget(pageControl());
    comidas->setObjectName(QStringLiteral("TipoComida"));
    auto *formaComidas = new QFormLayout(comidas);
    for (int i = 1; i <= 9; ++i) {
        // Creates the editors of CF_TCOM_1 to CF_TCOM_9. The byte array behind constData() is a
        // temporary that lives until the end of this statement, which is enough because
        // dispControl copies the text.
        auto *nombre = dispControl<VelaDBEdit>(
            fuente, QStringLiteral("CF_TCOM_%1").arg(i).toLatin1().constData(), comidas);
        nombre->setMaxLength(20);
        formaComidas->addRow(QStringLiteral("Tipo de Comida #%1:").arg(i), nombre);
    }
    pageControl()->addTab(comidas, QStringLiteral("Tipo Comida"));

    auto *seguridad = new QWidget(pageControl());
    seguridad->setObjectName(QStringLiteral("Seguridad"));
    auto *formaSeguridad = new QFormLayout(seguridad);
    auto *administrador = new QGroupBox(QStringLiteral("Datos del Administrador:"), seguridad);
    auto *formaAdmin = new QFormLayout(administrador);
    formaAdmin->addRow(QStringLiteral("Gafete:"),
                       dispControl<VelaDBEdit>(fuente, "CF_GAFETE", administrador));
    auto *clave = dispControl<VelaDBEdit>(fuente, "CF_CLAVE", administrador);
    clave->setEchoMode(QLineEdit::Password);
    formaAdmin->addRow(QStringLiteral("Clave para Configurar:"), clave);
    formaSeguridad->addRow(administrador);
    formaSeguridad->addRow(dispCheck(QStringLiteral("Puede Imprimir"), fuente, "CF_A_PRINT", seguridad));
    formaSeguridad->addRow(
        dispCheck(QStringLiteral("Puede Cancelar Comidas"), fuente, "CF_A_CANC", seguridad));
    pageControl()->addTab(seguridad, QStringLiteral("Seguridad"));

    // The calendar page: the events of the day chosen.
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QStringLiteral("Calendario"));
    // The base's calendar page was in the tab control before the two pages added above, so it has
    // to be moved to come last; with four tabs it goes to index 3. The page is looked up by its
    // widget, so its starting position does not matter.
    pageControl()->tabBar()->moveTab(pageControl()->indexOf(tabla()), pageControl()->count() - 1);
    auto *filaSemana = new QHBoxLayout();
    filaSemana->addWidget(new QLabel(QStringLiteral("Eventos de:"), tabla()));
    m_semana = new QComboBox(tabla());
    m_semana->setObjectName(QStringLiteral("cbSemana"));
    QStringList dias;
    llenaListaFija(ListasFijas::lfDiasCafeteria, dias);
    m_semana->addItems(dias);
    // The days are loaded and the first one chosen before the signal is connected, so building the
    // dialog does not ask the module for a day; showEvent makes that first request.
    m_semana->setCurrentIndex(0);
    filaSemana->addWidget(m_semana);
    filaSemana->addStretch(1);
    if (auto *vertical = qobject_cast<QBoxLayout *>(tabla()->layout())) {
        vertical->insertLayout(0, filaSemana);
    }
    bbAgregar()->setText(QString::fromUtf8("Agregar Renglón"));
    bbBorrar()->setText(QString::fromUtf8("Borrar Renglón"));
    bbModificar()->setText(QString::fromUtf8("Modificar Renglón"));

    // The position in the combo is passed as the day, so the order of the fixed list is the
    // numbering the module receives.
    connect(m_semana, &QComboBox::currentIndexChanged, this,
            [this](int dia) { atrapaError(windowTitle(), [&] { m_dm.setSemanaCalendario(dia); }); });
    // valueChanged also fires when the program sets the value. The name must follow in both cases,
    // while editaPorUsuario ignores the change during a load.
    connect(m_tipoComida, &QSpinBox::valueChanged, this, [this] {
        muestraTipoComida();
        editaPorUsuario();
    });
    connect(m_velocidad, &QSlider::valueChanged, this, [this] { editaPorUsuario(); });
    connect(m_teclado, &QCheckBox::toggled, this, [this] { editaPorUsuario(); });
    // The Cancel button is hidden: OK closes the dialog once the server took every change (after
    // the base's send, connected first).
    connect(ok(), &QPushButton::clicked, this, [this] {
        // The flag is consumed on reading, so one successful save closes the dialog once and a
        // later click with a refused save does not find an old success. A dialog no longer visible
        // is not rejected again.
        if (std::exchange(m_guardado, false) && isVisible()) {
            reject();
        }
    });
    // Registered once the three widgets exist, because the module may call the interface from here
    // on and its methods use those pointers without a check. The destructor has to undo it.
    m_dm.setControlesCafeteria(this);
    setFirstControl(m_tipoComida);
    resize(520, 620);
}

FormaConfigura::~FormaConfigura()
{
    // The module is held by reference and does not belong to the dialog, so its pointer to these
    // controls is cleared while they still exist: Qt deletes the child widgets after this body has
    // run.
    m_dm.setControlesCafeteria(nullptr);
    m_dm.quitaFiltro();
}

int FormaConfigura::velocidad() const
{
    return m_velocidad->value();
}

QString FormaConfigura::tipoComida() const
{
    // Gives the number as text, "1" to "9", since the spin box has neither prefix nor suffix.
    return m_tipoComida->text();
}

bool FormaConfigura::usaTeclado() const
{
    return m_teclado->isChecked();
}

// Only puts the row in edit, so that there is something to save; the value itself is not written
// here, as the module obtains it through velocidad(), tipoComida() and usaTeclado(). It does
// nothing during a load, without a row or when the edit has already started.
void FormaConfigura::editaPorUsuario()
{
    if (m_cargando) {
        return;
    }
    VelaClientDataSet &ds = m_dm.cdsConfiguracionCafeteria();
    if (ds.isActive() && !ds.isEmpty() && !ds.isEditing()) {
        atrapaError(windowTitle(), [&] { ds.edit(); });
    }
}

void FormaConfigura::conectaDatos()
{
    const CursorEspera espera;
    VelaClientDataSet &ds = m_dm.cdsConfiguracionCafeteria();
    ds.refrescar();
    // A station with no stored configuration gets a new row, so that the bound controls have a
    // record to show and to write to.
    if (ds.isEmpty()) {
        ds.append();
    }
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
    VelaClientDataSet &calendario = m_dm.cdsCalendarioCafeteria();
    const std::pair<const char *, const char *> columnas[] = {
        {"HORA", "Hora"}, {"ACCION", "Acción"}, {"CONTADOR", "Iniciar contador"}, {"SYNC", "Sinc. Huellas"}};
    // As in the device list, all fields are hidden and then only the listed ones shown, so the
    // fields the calendar needs internally do not become columns.
    for (int i = 0; i < calendario.fieldCount(); ++i) {
        calendario.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = calendario.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    if (dsRenglon()->dataSet() != &calendario) {
        dsRenglon()->setDataSet(&calendario);
    }
    const int accion = gridRenglones()->tableModel()->columnOf(QStringLiteral("ACCION"));
    // A negative position means the grid has no such column, and then there is no column to give
    // the delegate to.
    if (accion >= 0) {
        // The view does not take ownership of a delegate, so the grid is given as its parent. It
        // receives the address of m_acciones, which lets llenaAcciones change the names without
        // installing it again.
        gridRenglones()->setItemDelegateForColumn(accion,
                                                  new ConfiguraAccionDelegate(&m_acciones, gridRenglones()));
    }
}

void FormaConfigura::showEvent(QShowEvent *event)
{
    // The base goes first; then the calendar is set to the chosen day, the action names are taken
    // from the configuration and the unbound controls are loaded.
    BaseEdicionRenglon::showEvent(event);
    muestraTipoComida();
    m_dm.setSemanaCalendario(m_semana->currentIndex());
    llenaAcciones();
    cargaControles();
}

void FormaConfigura::muestraTipoComida()
{
    // Cleared before looking up, so a type without a name shows nothing instead of the name of the
    // previous type. Type 3 reads CF_TCOM_3.
    m_nombreTipo->clear();
    const ClientDataSet &ds = m_dm.cdsConfiguracionCafeteria();
    const int tipo = m_tipoComida->value();
    if (ds.isActive() && tipo > 0) {
        if (const Field *f = ds.findField(QStringLiteral("CF_TCOM_%1").arg(tipo));
            f != nullptr && !f->isNull()) {
            m_nombreTipo->setText(f->asString());
        }
    }
}

void FormaConfigura::llenaAcciones()
{
    llenaListaFija(ListasFijas::lfCafeCalendario, m_acciones);
    const ClientDataSet &ds = m_dm.cdsConfiguracionCafeteria();
    // The station's own meal names replace the first nine entries, shifted by one: entry 0 takes
    // CF_TCOM_1 and entry 8 takes CF_TCOM_9. A null name keeps the general text, and later entries
    // are not touched. Replacing in place keeps each position, and so the stored code, valid. The
    // size test covers a shorter list.
    for (int i = 0; i < 9 && i < m_acciones.size() && ds.isActive(); ++i) {
        if (const Field *f = ds.findField(QStringLiteral("CF_TCOM_%1").arg(i + 1));
            f != nullptr && !f->isNull()) {
            m_acciones[i] = f->asString();
        }
    }
}

// The three values no field holds are shown without editing the row: only the user's change does.
void FormaConfigura::cargaControles()
{
    const ClientDataSet &ds = m_dm.cdsConfiguracionCafeteria();
    if (!ds.isActive()) {
        return;
    }
    // setValue and setChecked emit the same signals as the user's hand; with this flag up
    // editaPorUsuario lets them pass.
    m_cargando = true;
    // Lowered on every way out, an exception included. If it stayed up, the user's later changes
    // would no longer start an edit.
    const auto fin = qScopeGuard([this] { m_cargando = false; });
    const Field *veloci = ds.findField(QStringLiteral("CF_VELOCI"));
    // A missing or null speed shows as 5. The slider clamps to its range, so a stored 12 would
    // show as 10.
    m_velocidad->setValue(veloci != nullptr && !veloci->isNull() ? veloci->asInteger() : 5);
    const Field *tipo = ds.findField(QStringLiteral("CF_TIP_COM"));
    // Without a stored type the first one is shown; the spin box also turns a stored 0 into 1, its
    // minimum.
    m_tipoComida->setValue(tipo != nullptr && !tipo->isNull() ? tipo->asInteger() : 1);
    const Field *teclado = ds.findField(QStringLiteral("CF_TECLADO"));
    m_teclado->setChecked(teclado != nullptr && !teclado->isNull() &&
                          teclado->asString() == QLatin1String("S"));
    // Called explicitly because setValue emits nothing when the number stays the same, although
    // the name behind it may be another.
    muestraTipoComida();
}

void FormaConfigura::escribirCambios()
{
    // Lowered before the send: if the base throws, the flag does not keep an earlier success and
    // the OK handler leaves the dialog open.
    m_guardado = false;
    BaseEdicionRenglon::escribirCambios();
    // The device reads "Configurada" only when the server took every change.
    if (m_dm.cdsConfiguracionCafeteria().changeCount() == 0 &&
        m_dm.cdsCalendarioCafeteria().changeCount() == 0 && !m_dm.cdsConfiguracionCafeteria().isEditing()) {
        // Reached only with both sets free of pending changes and the configuration out of edit.
        // If one calendar row is refused, its count stays at 1: the status is not updated and the
        // dialog remains open for correction.
        m_dm.actualizaStatus();
        // Raised last, so a failure while updating the status also keeps the dialog open.
        m_guardado = true;
    }
}

} // namespace cardo
