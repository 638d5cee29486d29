/*
 * Builds and runs wizards from a definition: lists of controls, checks, parameters and
 * descriptions plus optional callbacks decide what the generic class shows, validates and sends.
 * The constructor creates the widgets, applies their defaults and hooks page moves; after that,
 * changes in the controls and the showing of the dialog recompute which ones are enabled or
 * visible. Moving forward runs the checks of the page being left, then for imports the file
 * verification, which fills the data set shared with the process module. Values are read back by
 * control name through valor(), which feeds the parameters, the enabling rules and the
 * descriptions. Verification and execution use a callback when the definition has one, and
 * otherwise the launcher named there with the loaded parameter list.
 */
#include "recursos/widgets/wizard_recursos.h"
#include "recursos/widgets/wizard_transferencia.h"

#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/base_grid_select.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Dynamic property under which the group box of a Radio control keeps its QButtonGroup.
// creaControles() stores it as a QObject pointer, and aplicaDefaults() and valor() must read it
// back as that same type before casting.
const char *const kWizRecursosPropiedadBotones = "cardoBotonesRadio";
const char *const kWizRecursosFiltroArchivos =
    "Archivos de Datos (*.dat);;Archivos de Texto (*.txt);;Todos (*.*)";

// The verification grid of a member: the columns of its table, with their titles and formats,
// in the list's order; every other column of the list hidden.
class GridSelectRecursos final : public BaseGridSelect
{
public:
    // The column list is kept by reference, so the vector passed in must outlive the grid; a
    // temporary would dangle by the time showEvent() runs. The global function is owned by the
    // grid.
    GridSelectRecursos(const char *caption, const std::vector<ColumnaGridWizard> &columnas,
                       std::function<bool(int)> global)
        : m_columnas(columnas)
        , m_global(std::move(global))
    {
        setObjectName(QStringLiteral("GridSelectRecursos"));
        setWindowTitle(QString::fromUtf8(caption));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Titles and formats are written on the data set's own fields, so they stay there after
        // the grid is gone. Listed columns that the data set lacks are skipped, and an empty
        // format, as for Texto, leaves the field's current one in place.
        if (ClientDataSet *ds = dataset()) {
            for (const ColumnaGridWizard &columna : m_columnas) {
                if (Field *campo = ds->findField(QLatin1String(columna.campo))) {
                    campo->setDisplayLabel(QString::fromUtf8(columna.titulo));
                    const QString formato = formatoColumnaWizard(columna.formato);
                    if (!formato.isEmpty()) {
                        campo->setDisplayFormat(formato);
                    }
                }
            }
        }
        for (const ColumnaGridWizard &columna : m_columnas) {
            if (!columna.imprime) {
                setCampoSinImprimir(QLatin1String(columna.campo));
            }
        }
        // A column stays visible only if its field is in the list and that entry either has global
        // 0 or gets true from m_global. With global 7 and no function set, the column is hidden.
        // Field names are compared without regard to case.
        for (int c = 0; c < grid()->model()->columnCount(); ++c) {
            const Field *campo = grid()->tableModel()->fieldAt(c);
            bool visible = false;
            for (const ColumnaGridWizard &columna : m_columnas) {
                const bool esta = campo != nullptr && campo->fieldName().compare(QLatin1String(columna.campo),
                                                                                 Qt::CaseInsensitive) == 0;
                visible =
                    visible || (esta && (columna.global == 0 || (m_global && m_global(columna.global))));
            }
            grid()->setColumnHidden(c, !visible);
        }
        // The labels were changed on the fields behind the model's back, so the header is told to
        // read its titles again. The test avoids announcing a range ending at section -1 when
        // there are no columns.
        if (grid()->model()->columnCount() > 0) {
            emit grid()->model()->headerDataChanged(Qt::Horizontal, 0, grid()->model()->columnCount() - 1);
        }
        BaseGridSelect::showEvent(event);
    }

private:
    // A reference into the caller's definition, not a copy; see the constructor for the lifetime
    // it requires.
    const std::vector<ColumnaGridWizard> &m_columnas;
    std::function<bool(int)> m_global;
};

} // namespace

QString formatoColumnaWizard(FormatoColumna formato)
{
    switch (formato) {
    case FormatoColumna::Moneda:
        return QStringLiteral("#,0.00");
    case FormatoColumna::Porcentaje:
        return QStringLiteral("#,##0.00 %");
    case FormatoColumna::Fecha:
        return QStringLiteral("dd/mmm/yyyy");
    case FormatoColumna::Numero:
        return QStringLiteral("#,0.##");
    case FormatoColumna::Texto:
        break;
    }
    // Texto ends here, and the empty string tells the grid to leave the field's format alone.
    return QString();
}

// The order of the steps matters: the widgets must exist before the defaults are set, alCrear
// finds them with those defaults and may change them, and the enabled state is computed last, from
// the final values.
WizardRecursos::WizardRecursos(const DefinicionWizardRecursos &definicion, ContextoWizardRecursos contexto,
                               QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_definicion(definicion)
    , m_contexto(std::move(contexto))
{
    setObjectName(QStringLiteral("WizardRecursos%1").arg(definicion.proceso));
    setWindowTitle(QString::fromUtf8(definicion.caption));
    setProperty("ayuda", definicion.ayuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(definicion.titulo),
                  QString::fromUtf8(definicion.descripcion));
    if (definicion.empleadoCodigo != nullptr) {
        setEmpleadoCodigo(QString::fromLatin1(definicion.empleadoCodigo));
    }
    setCliente(m_contexto.cliente);
    setCondiciones(m_contexto.condiciones);
    setGlobal(m_contexto.global);
    if (definicion.filtro) {
        seleccionar()->show();
    } else {
        quitaPaginaFiltros();
    }
    creaControles();
    aplicaDefaults();
    if (definicion.alCrear) {
        definicion.alCrear(*this);
    }
    // Has to follow creaControles(), because the panel is inserted into the page layout created
    // there.
    if (definicion.importacion) {
        creaPanelAnimacion();
    }
    actualizaHabilitados();
    if (!definicion.controles.empty()) {
        setParametrosControl(control(QString::fromLatin1(definicion.controles.front().nombre)));
    }
    // beforeMove() gets both arguments by reference: it can redirect the move through pagina or
    // stop it through puede.
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
}

// Linear search by exact, case-sensitive name. The first row with the name wins, so control names
// must be unique within a definition; an unknown name gives null, which valor() and textoItem()
// turn into an empty result.
const ControlWizard *WizardRecursos::fila(const char *nombre) const
{
    for (const ControlWizard &c : m_definicion.controles) {
        if (qstrcmp(c.nombre, nombre) == 0) {
            return &c;
        }
    }
    return nullptr;
}

void WizardRecursos::creaControles()
{
    // m_paginas holds the parameters page at 0 and the extra pages from 1 on. Controls, checks and
    // the salto callback all number pages by this list rather than by the position in the stacked
    // widget. Two extra pages give indexes 0, 1 and 2, the last two named "Pagina1" and "Pagina2".
    m_paginas << paginaParametros();
    for (std::size_t i = 0; i < m_definicion.paginas.size(); ++i) {
        auto *extra = new QWidget;
        extra->setObjectName(QStringLiteral("Pagina%1").arg(i + 1));
        wizardControl()->insertWidget(int(i) + 1, extra);
        setEncabezado(extra, QString::fromUtf8(m_definicion.paginas[i].titulo),
                      QString::fromUtf8(m_definicion.paginas[i].descripcion));
        m_paginas << extra;
    }
    QList<QVBoxLayout *> cuerpos;
    for (QWidget *p : m_paginas) {
        auto *cuerpo = new QVBoxLayout(p);
        cuerpo->setContentsMargins(16, 10, 16, 10);
        cuerpos << cuerpo;
    }
    QVBoxLayout *pagina = cuerpos.front();
    QWidget *hoja = paginaParametros();
    QFormLayout *forma = nullptr;
    QString grupoActual;
    // Starts a new form at the end of the current page, inside a titled box when there is a group
    // and in a plain widget otherwise. It works on the captured pagina and hoja, so both must
    // already point to the right page when it is called.
    const auto nuevaForma = [&](const char *grupo) {
        grupoActual = grupo != nullptr ? QString::fromUtf8(grupo) : QString();
        QWidget *dueno = nullptr;
        if (grupo != nullptr) {
            auto *caja = new QGroupBox(grupoActual, hoja);
            // The number is the count of items already on the page, taken before the box is added:
            // the first block is "Grupo0", and a box that follows an ungrouped block is "Grupo1".
            caja->setObjectName(QStringLiteral("Grupo%1").arg(pagina->count()));
            pagina->addWidget(caja);
            dueno = caja;
        } else {
            dueno = new QWidget(hoja);
            pagina->addWidget(dueno);
        }
        forma = new QFormLayout(dueno);
        forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        forma->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    };
    int paginaActual = 0;
    bool primero = true;
    for (const ControlWizard &c : m_definicion.controles) {
        const QString grupo = c.grupo != nullptr ? QString::fromUtf8(c.grupo) : QString();
        // Out-of-range pages are clamped for placement: with two pages, 5 lands on page 1 and -1
        // on page 0.
        const int suPagina = qBound(0, c.pagina, int(m_paginas.size()) - 1);
        // A form continues only while page and group stay the same, so the controls of one group
        // must be consecutive in the definition; coming back to a group later opens a second box
        // with the same title. The primero flag covers an ungrouped first control on page 0, which
        // matches the starting values and would otherwise find forma still null.
        if (primero || grupo != grupoActual || suPagina != paginaActual) {
            paginaActual = suPagina;
            pagina = cuerpos.at(suPagina);
            hoja = m_paginas.at(suPagina);
            nuevaForma(c.grupo);
            primero = false;
        }
        QWidget *padre = forma->parentWidget();
        QWidget *w = nullptr;
        // The widget class chosen for each type is a contract: aplicaDefaults(), valor() and
        // textoItem() cast to it with static_cast. Changing a class here means changing the
        // matching cases there.
        switch (c.tipo) {
        case TipoControlWizard::Fecha:
            w = new VelaFecha(padre);
            break;
        case TipoControlWizard::Texto: {
            auto *edit = new QLineEdit(padre);
            if (c.maxLength > 0) {
                edit->setMaxLength(c.maxLength);
            }
            w = edit;
            break;
        }
        case TipoControlWizard::Archivo:
        case TipoControlWizard::Directorio:
            w = new QLineEdit(padre);
            break;
        case TipoControlWizard::Memo: {
            auto *memo = new QPlainTextEdit(padre);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setFixedHeight(56);
            w = memo;
            break;
        }
        case TipoControlWizard::Numero: {
            auto *numero = new VelaNumero(padre);
            numero->setMascaraNumerica(c.mascara);
            w = numero;
            break;
        }
        case TipoControlWizard::Entero: {
            auto *spin = new QSpinBox(padre);
            spin->setRange(c.minimo, c.maximo);
            w = spin;
            break;
        }
        case TipoControlWizard::Check:
            w = new QCheckBox(padre);
            break;
        case TipoControlWizard::Radio: {
            auto *caja = new QGroupBox(padre);
            auto *botones = new QButtonGroup(caja);
            auto *rejilla = new QGridLayout(caja);
            // Options come as one text separated by "|", and the position of each becomes its
            // button id, which is also the control's value. Reordering the options therefore
            // changes what is stored, compared and sent.
            const QStringList opciones = QString::fromUtf8(c.opciones).split(u'|');
            for (int i = 0; i < opciones.size(); ++i) {
                auto *boton = new QRadioButton(opciones.at(i), caja);
                boton->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(c.nombre)).arg(i));
                botones->addButton(boton, i);
                // Fills the grid row by row: with columnas 2, option 3 goes to row 1, column 1.
                // columnas must be greater than zero, since it is the divisor.
                rejilla->addWidget(boton, i / c.columnas, i % c.columnas);
                // toggled is emitted by the button that loses the mark as well as by the one that
                // gains it, so one click recomputes the enabled state twice.
                connect(boton, &QRadioButton::toggled, this, [this] { actualizaHabilitados(); });
            }
            caja->setProperty(kWizRecursosPropiedadBotones, QVariant::fromValue<QObject *>(botones));
            w = caja;
            break;
        }
        case TipoControlWizard::Combo: {
            auto *combo = new VelaKeyCombo(padre);
            combo->setOffset(c.offset);
            combo->setListaFija(c.lista);
            connect(combo, &VelaKeyCombo::cambio, this, [this] { actualizaHabilitados(); });
            w = combo;
            break;
        }
        case TipoControlWizard::Lista: {
            auto *combo = new QComboBox(padre);
            // The items go in before the signal is connected. QComboBox emits currentIndexChanged
            // when the first item arrives, and actualizaHabilitados() would then run its rules
            // while later controls do not exist yet.
            combo->addItems(QString::fromUtf8(c.opciones).split(u'|'));
            connect(combo, &QComboBox::currentIndexChanged, this, [this] { actualizaHabilitados(); });
            w = combo;
            break;
        }
        case TipoControlWizard::Marcas: {
            auto *lista = new QListWidget(padre);
            lista->setMinimumHeight(110);
            w = lista;
            break;
        }
        case TipoControlWizard::Lookup: {
            auto *lookup = new VelaKeyLookup(padre);
            // Without a lookup provider in the context the control is still created, only with no
            // data set. The data set itself is opened later, in showEvent(), if it is not active
            // by then.
            if (m_contexto.lookup && c.lookup != nullptr) {
                lookup->setLookupDataset(m_contexto.lookup(QString::fromLatin1(c.lookup)));
            }
            if (c.filtroLookup != nullptr) {
                lookup->setFiltro(QString::fromUtf8(c.filtroLookup));
            }
            connect(lookup, &VelaKeyLookup::validKey, this, [this] { actualizaHabilitados(); });
            w = lookup;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(c.nombre));
        if (c.global != 0) {
            setNumeroGlobal(w, c.global);
        }
        m_controles.insert(QString::fromLatin1(c.nombre), w);
        // Check and Radio carry their caption themselves, so they get no entry in m_etiquetas and
        // only the widget is enabled or disabled for them.
        if (c.tipo == TipoControlWizard::Check) {
            static_cast<QCheckBox *>(w)->setText(QString::fromUtf8(c.etiqueta));
            connect(static_cast<QCheckBox *>(w), &QCheckBox::toggled, this,
                    [this] { actualizaHabilitados(); });
            forma->addRow(QString(), w);
        } else if (c.tipo == TipoControlWizard::Radio) {
            static_cast<QGroupBox *>(w)->setTitle(QString::fromUtf8(c.etiqueta));
            forma->addRow(w);
        } else if (c.tipo == TipoControlWizard::Archivo || c.tipo == TipoControlWizard::Directorio) {
            auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), padre);
            etiqueta->setObjectName(QStringLiteral("%1LBL").arg(QLatin1String(c.nombre)));
            etiqueta->setBuddy(w);
            m_etiquetas.insert(QString::fromLatin1(c.nombre), etiqueta);
            // The edit and its "..." button share one row through a wrapper widget, but
            // m_controles keeps the edit itself, so reading the control by name gives the path
            // directly.
            auto *fila = new QWidget(padre);
            auto *linea = new QHBoxLayout(fila);
            linea->setContentsMargins(0, 0, 0, 0);
            w->setParent(fila);
            linea->addWidget(w, 1);
            auto *busca = new QToolButton(fila);
            busca->setObjectName(QStringLiteral("%1Seek").arg(QLatin1String(c.nombre)));
            busca->setText(QStringLiteral("..."));
            const bool directorio = c.tipo == TipoControlWizard::Directorio;
            busca->setToolTip(directorio ? QStringLiteral("Buscar Archivo a Importar")
                                         : QString::fromUtf8("Buscar Archivo de Importación"));
            linea->addWidget(busca);
            auto *edit = static_cast<QLineEdit *>(w);
            DialogoArchivoWizard pedido;
            pedido.directorio = directorio;
            pedido.titulo = directorio                   ? QString::fromUtf8("Directorio de Imágenes")
                            : c.tituloArchivo != nullptr ? QString::fromUtf8(c.tituloArchivo)
                                                         : QStringLiteral("Seleccione el Archivo a Importar");
            pedido.filtro =
                QString::fromUtf8(c.filtroArchivo != nullptr ? c.filtroArchivo : kWizRecursosFiltroArchivos);
            pedido.guardar = !directorio && c.guardaArchivo;
            pedido.extension = QString::fromLatin1(c.extensionArchivo != nullptr ? c.extensionArchivo : "");
            // The request is captured by value, because the local one is gone when the button is
            // clicked; mutable lets each click refresh the current path in the captured copy. The
            // title, filter and mode stay as fixed here.
            connect(busca, &QToolButton::clicked, this, [this, edit, pedido]() mutable {
                pedido.actual = edit->text();
                QString elegido;
                // The choice is made by the first means available: eligeArchivo, which gets just
                // the current path, then abreDialogoArchivo, which gets the whole request, and
                // finally Qt's own dialogs.
                if (eligeArchivo) {
                    elegido = eligeArchivo(pedido.actual);
                } else if (abreDialogoArchivo) {
                    elegido = abreDialogoArchivo(pedido);
                } else if (pedido.directorio) {
                    elegido = QFileDialog::getExistingDirectory(this, pedido.titulo, pedido.actual);
                } else {
                    QFileDialog dialogo(this, pedido.titulo, pedido.actual, pedido.filtro);
                    dialogo.setAcceptMode(pedido.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                    // When saving, AnyFile lets the user type the name of a file that does not
                    // exist yet; when opening, ExistingFile demands one that does.
                    dialogo.setFileMode(pedido.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
                    dialogo.setDefaultSuffix(pedido.extension);
                    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
                        elegido = dialogo.selectedFiles().constFirst();
                    }
                }
                // An empty result means the user cancelled, and the path already in the edit is
                // kept.
                if (!elegido.isEmpty()) {
                    edit->setText(elegido);
                }
            });
            forma->addRow(etiqueta, fila);
        } else {
            auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), padre);
            etiqueta->setObjectName(QStringLiteral("%1LBL").arg(QLatin1String(c.nombre)));
            QWidget *socio = w;
            // A lookup is a compound widget, so its label points to the key edit inside, and the
            // caption's shortcut puts the focus where the user can type.
            if (auto *lookup = qobject_cast<VelaKeyLookup *>(w)) {
                socio = lookup->editLlave();
            }
            etiqueta->setBuddy(socio);
            m_etiquetas.insert(QString::fromLatin1(c.nombre), etiqueta);
            forma->addRow(etiqueta, w);
        }
    }
    // The stretch must remain the last item of each page: it pushes the forms to the top, and
    // creaPanelAnimacion() counts on it when it inserts its panel just before the end.
    for (QVBoxLayout *cuerpo : cuerpos) {
        cuerpo->addStretch(1);
    }
    // beforeMove() consults the salto callback only while this flag is on.
    if (m_definicion.salto) {
        wizard().setSaltoEspecial(true);
    }
    // A date that follows another takes every change of the other's value.
    for (const ControlWizard &c : m_definicion.controles) {
        // Done in a second pass, once all controls exist, so a date may follow one that comes
        // later in the list. The link works one way: editing the follower leaves the origin alone,
        // and the next change of the origin overwrites whatever was typed in the follower.
        if (c.sigue == nullptr) {
            continue;
        }
        auto *origen = control<VelaFecha>(c.sigue);
        auto *destino = control<VelaFecha>(c.nombre);
        if (origen != nullptr && destino != nullptr) {
            connect(origen, &VelaFecha::valueChanged, destino,
                    [destino](DateTime f) { destino->setValue(f); });
        }
    }
}

void WizardRecursos::aplicaDefaults()
{
    // With no client module the date is an empty one, and both kinds of date default then leave
    // their control empty.
    const DateTime hoy = m_contexto.cliente != nullptr ? m_contexto.cliente->fechaDefault() : DateTime();
    for (const ControlWizard &c : m_definicion.controles) {
        QWidget *w = control(QString::fromLatin1(c.nombre));
        switch (c.tipo) {
        case TipoControlWizard::Fecha: {
            DateTime f;
            if (c.fecha == DefaultFecha::FechaDefault) {
                f = hoy;
            } else if (c.fecha == DefaultFecha::PrimerDiaMes && hoy.days() != 0) {
                const QDate d = hoy.toQDate();
                f = DateTime::encodeDate(d.year(), d.month(), 1);
            }
            static_cast<VelaFecha *>(w)->setValue(f);
            break;
        }
        case TipoControlWizard::Texto:
        case TipoControlWizard::Archivo:
        case TipoControlWizard::Directorio:
            static_cast<QLineEdit *>(w)->setText(c.texto != nullptr ? QString::fromUtf8(c.texto) : QString());
            break;
        case TipoControlWizard::Memo:
            static_cast<QPlainTextEdit *>(w)->setPlainText(c.texto != nullptr ? QString::fromUtf8(c.texto)
                                                                              : QString());
            break;
        case TipoControlWizard::Numero:
            static_cast<VelaNumero *>(w)->setValue(c.entero);
            break;
        case TipoControlWizard::Entero:
            static_cast<QSpinBox *>(w)->setValue(c.entero);
            break;
        case TipoControlWizard::Check:
            static_cast<QCheckBox *>(w)->setChecked(c.entero != 0);
            break;
        case TipoControlWizard::Radio: {
            auto *botones =
                qobject_cast<QButtonGroup *>(w->property(kWizRecursosPropiedadBotones).value<QObject *>());
            // entero is the option's position: with three options, 1 marks the second. A number
            // with no button, such as 3 here, marks nothing, and valor() then returns -1, the
            // checkedId() of a group without a selection.
            if (QAbstractButton *b = botones->button(c.entero)) {
                b->setChecked(true);
            }
            break;
        }
        case TipoControlWizard::Combo:
            static_cast<VelaKeyCombo *>(w)->setValor(c.entero);
            break;
        case TipoControlWizard::Lista:
            static_cast<QComboBox *>(w)->setCurrentIndex(c.entero);
            break;
        case TipoControlWizard::Lookup:
            static_cast<VelaKeyLookup *>(w)->setLlave(c.texto != nullptr ? QString::fromUtf8(c.texto)
                                                                         : QString());
            break;
        // creaControles() leaves this list empty, so there is nothing to mark yet; the alCrear and
        // alMostrar callbacks run later than this.
        case TipoControlWizard::Marcas:
            break;
        }
    }
}

bool WizardRecursos::globalBooleano(int numero) const
{
    // Without a global module every global counts as off, so columns that depend on one stay
    // hidden in the verification grid.
    return m_contexto.global != nullptr && m_contexto.global->getGlobalBooleano(numero);
}

// Recomputes visibility and enabling from the current values, and runs again on each change of a
// check, radio, combo, list or lookup. Text, date and number edits do not trigger it, so a rule
// based on one of those takes effect at the next change of the other kinds or when the dialog is
// shown.
void WizardRecursos::actualizaHabilitados()
{
    for (const ControlWizard &c : m_definicion.controles) {
        if (c.visible) {
            const bool ver = c.visible(*this);
            QWidget *w = control(QString::fromLatin1(c.nombre));
            // When the control sits directly in a form, the whole row is switched so that the
            // label goes with it and no gap remains. A control in another kind of layout has only
            // its own widget shown or hidden.
            if (auto *forma = qobject_cast<QFormLayout *>(w->parentWidget()->layout())) {
                forma->setRowVisible(w, ver);
            } else {
                w->setVisible(ver);
            }
        }
        // Controls without a rule are skipped rather than enabled, so a state set by a callback is
        // not undone here.
        if (c.habilitaCon == nullptr && !c.habilita) {
            continue;
        }
        bool on = true;
        if (c.habilitaCon != nullptr) {
            const OleVariant v = valor(c.habilitaCon);
            // A check compares as a boolean and the rest as integers. With habilitaValor 1 the
            // control follows a marked check, with 0 an unmarked one; pointed at a radio group, 2
            // means its third option is chosen.
            on = v.basicType() == varBoolean ? v.toBool() == (c.habilitaValor != 0)
                                             : v.toInt() == c.habilitaValor;
        }
        // Both conditions must hold, and the callback is not called when the first one has already
        // failed.
        on = on && (!c.habilita || c.habilita(*this));
        const QString nombre = QString::fromLatin1(c.nombre);
        if (QWidget *w = control(nombre)) {
            w->setEnabled(on);
        }
        if (QWidget *etiqueta = m_etiquetas.value(nombre)) {
            etiqueta->setEnabled(on);
        }
    }
}

// Reads a control by name with the type natural to it: date, text, number, boolean or option
// position. An unknown name gives an empty variant instead of an error, so a misspelt name in a
// definition goes unnoticed and converts to the type's default.
OleVariant WizardRecursos::valor(const char *nombre) const
{
    const ControlWizard *c = fila(nombre);
    QWidget *w = control(QString::fromLatin1(nombre));
    if (c == nullptr || w == nullptr) {
        return {};
    }
    switch (c->tipo) {
    case TipoControlWizard::Fecha:
        return OleVariant(static_cast<VelaFecha *>(w)->value());
    case TipoControlWizard::Texto:
    case TipoControlWizard::Archivo:
    case TipoControlWizard::Directorio:
        return OleVariant(static_cast<QLineEdit *>(w)->text());
    case TipoControlWizard::Memo:
        return OleVariant(static_cast<QPlainTextEdit *>(w)->toPlainText());
    case TipoControlWizard::Numero:
        return OleVariant(static_cast<VelaNumero *>(w)->value());
    case TipoControlWizard::Entero:
        return OleVariant(static_cast<QSpinBox *>(w)->value());
    case TipoControlWizard::Check:
        return OleVariant(static_cast<QCheckBox *>(w)->isChecked());
    case TipoControlWizard::Radio: {
        auto *botones =
            qobject_cast<QButtonGroup *>(w->property(kWizRecursosPropiedadBotones).value<QObject *>());
        return OleVariant(botones->checkedId());
    }
    case TipoControlWizard::Combo:
        return OleVariant(static_cast<VelaKeyCombo *>(w)->valor());
    case TipoControlWizard::Lista:
        return OleVariant(static_cast<QComboBox *>(w)->currentIndex());
    case TipoControlWizard::Lookup:
        return OleVariant(static_cast<VelaKeyLookup *>(w)->llave());
    case TipoControlWizard::Marcas: {
        auto *lista = static_cast<QListWidget *>(w);
        // Gives the marked codes as a quoted list, taking the part of each item before the first
        // "=". With "A1=Norte" and "B2=Sur" both marked the result is 'A1','B2'; with none marked
        // it is an empty text.
        QStringList codigos;
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->checkState() == Qt::Checked) {
                codigos << QStringLiteral("'") + lista->item(i)->text().section(u'=', 0, 0) +
                               QStringLiteral("'");
            }
        }
        return OleVariant(codigos.join(u','));
    }
    }
    return {};
}

int WizardRecursos::entero(const char *nombre) const
{
    // valor() gives a lookup's key as text, so lookups are asked for their number directly instead
    // of converting that text.
    if (const auto *lookup = control<VelaKeyLookup>(nombre)) {
        return lookup->valor();
    }
    return valor(nombre).toInt();
}

// The value as the user sees it, for the descriptions: the caption of an option, the element of a
// combo or the key with its name. Types without such a caption fall through to texto().
QString WizardRecursos::textoItem(const char *nombre) const
{
    const ControlWizard *c = fila(nombre);
    QWidget *w = control(QString::fromLatin1(nombre));
    if (c == nullptr || w == nullptr) {
        return QString();
    }
    switch (c->tipo) {
    case TipoControlWizard::Radio: {
        const QStringList opciones = QString::fromUtf8(c->opciones).split(u'|');
        const int i = entero(nombre);
        // The "&" that marks the keyboard shortcut is removed: "&Semanal|&Mensual" with value 1
        // gives "Mensual". With nothing chosen the index is -1 and the text is empty.
        return i >= 0 && i < opciones.size() ? QString(opciones.at(i)).remove(u'&') : QString();
    }
    case TipoControlWizard::Combo:
        // The combo's value includes its offset, so it is subtracted to get back to the position
        // in the fixed list: offset 1 and value 3 give element 2.
        return obtieneElemento(c->lista, entero(nombre) - c->offset);
    case TipoControlWizard::Lista:
        return static_cast<QComboBox *>(w)->currentText();
    case TipoControlWizard::Lookup:
        return descripcionLookup(nombre);
    default:
        return texto(nombre);
    }
}

QString WizardRecursos::descripcionLookup(const char *nombre) const
{
    auto *lookup = control<VelaKeyLookup>(nombre);
    if (lookup == nullptr) {
        return QString();
    }
    // Key and name joined, as in "12: Diurno". An empty key still leaves the separator in the
    // text.
    return lookup->llave() + QStringLiteral(": ") + lookup->descripcion();
}

void WizardRecursos::showEvent(QShowEvent *event)
{
    BaseCxWizardFiltro::showEvent(event);
    advertencia()->setText(QString::fromUtf8(m_definicion.advertencia));
    for (const ControlWizard &c : m_definicion.controles) {
        if (c.tipo != TipoControlWizard::Lookup || c.lookup == nullptr || !m_contexto.lookup) {
            continue;
        }
        VelaLookupDataSet *ds = m_contexto.lookup(QString::fromLatin1(c.lookup));
        // Several controls may share a data set, so one that is already open is left as it is. An
        // error is reported for its own table and the loop goes on, so one failed table does not
        // keep the others from opening.
        if (ds != nullptr && !ds->isActive()) {
            try {
                ds->conectar();
            } catch (const Error &error) {
                dialogoError(windowTitle(), error.message(), 0);
            }
        }
    }
    // Comes after the data sets are opened, so the callback can use them, and before the enabling
    // is recomputed, so its changes count.
    if (m_definicion.alMostrar) {
        m_definicion.alMostrar(*this);
    }
    actualizaHabilitados();
}

void WizardRecursos::beforeMove(int &pagina, bool &puede)
{
    setParametrosControl(nullptr);
    // Position within the definition's own pages; it is -1 on the filter and execution pages,
    // where the checks below do not apply. Going back is not checked either, so the user can leave
    // a page with incomplete data.
    const int actual = m_paginas.indexOf(wizardControl()->currentWidget());
    const int filtros = wizardControl()->indexOf(paginaFiltros());
    if (wizard().adelante() && actual >= 0) {
        for (const ChequeoWizard &chequeo : m_definicion.chequeos) {
            if (chequeo.pagina != actual || !chequeo.falla(*this)) {
                continue;
            }
            QWidget *foco =
                chequeo.control != nullptr ? control(QString::fromLatin1(chequeo.control)) : nullptr;
            if (auto *lookup = qobject_cast<VelaKeyLookup *>(foco)) {
                foco = lookup->editLlave();
            }
            // A failed check without a message stops the move without showing anything from here.
            if (chequeo.mensaje == nullptr) {
                puede = false;
                return;
            }
            puede = errorEnControl(QString::fromUtf8(chequeo.mensaje), foco);
            // Normally the first failure ends the checks. With continua the following ones still
            // run, and each further failure shows its message and sets puede again.
            if (!chequeo.continua) {
                return;
            }
        }
        if (!puede) {
            return;
        }
        // The file is verified only after the page's checks have passed and before alAvanzar, so
        // that callback can count on the imported list being loaded.
        if (actual == 0 && m_definicion.importacion) {
            puede = revisaArchivo();
            if (!puede) {
                return;
            }
        }
        if (actual == 0 && m_definicion.alAvanzar) {
            // Starts as false so that an error thrown by the callback and caught by atrapaError()
            // keeps the wizard on this page.
            bool sigue = false;
            atrapaError(windowTitle(), [&] { sigue = m_definicion.alAvanzar(*this); });
            puede = sigue;
            if (!puede) {
                return;
            }
        }
    }
    if (m_definicion.salto && wizard().saltoEspecial()) {
        const int ejecucion = wizardControl()->indexOf(paginaEjecucion());
        // salto sees one continuous numbering: the definition's pages, then the filter page, then
        // the execution page. With one extra page m_paginas has 2 entries, so 0 and 1 are those
        // pages, 2 is the filters and 3 the execution.
        int desde = actual;
        if (desde < 0 && wizardControl()->currentIndex() == filtros) {
            desde = int(m_paginas.size());
        } else if (desde < 0 && wizardControl()->currentIndex() == ejecucion) {
            desde = int(m_paginas.size()) + 1;
        }
        const int destino = desde >= 0 ? m_definicion.salto(*this, desde, wizard().adelante()) : -1;
        if (destino >= 0) {
            // The answer is translated back from that numbering to positions in the stacked
            // widget. In the example above, 1 is looked up in m_paginas, 2 leads to the filters
            // and anything higher to the execution page.
            if (destino < m_paginas.size()) {
                pagina = wizardControl()->indexOf(m_paginas.at(destino));
            } else {
                pagina = destino == m_paginas.size() ? filtros : ejecucion;
            }
        } else {
            // A negative answer means no jump, and the move goes to the neighbouring page in the
            // current direction.
            pagina = wizardControl()->currentIndex() + (wizard().adelante() ? 1 : -1);
        }
    }
    // The first control listed for the page being entered becomes its parameters control. On a
    // page with none, the null set at the start of the method stays.
    const int nueva = m_paginas.indexOf(wizardControl()->widget(pagina));
    if (nueva >= 0) {
        for (const ControlWizard &c : m_definicion.controles) {
            if (c.pagina == nueva) {
                setParametrosControl(control(QString::fromLatin1(c.nombre)));
                break;
            }
        }
    }
}

void WizardRecursos::creaPanelAnimacion()
{
    auto *panel = new QFrame(paginaParametros());
    panel->setObjectName(QStringLiteral("PanelAnimation"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *linea = new QHBoxLayout(panel);
    auto *avance = new QProgressBar(panel);
    // A range of 0 to 0 makes QProgressBar show a busy indicator, since there is no measure of how
    // far the verification has got.
    avance->setRange(0, 0);
    avance->setTextVisible(false);
    avance->setMaximumWidth(120);
    linea->addWidget(avance);
    auto *texto = new QLabel(QStringLiteral("Verificando Archivo ..."), panel);
    texto->setObjectName(QStringLiteral("PanelAnimationTexto"));
    linea->addWidget(texto, 1);
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout())) {
        // Position count() - 1 is just before the closing stretch, which keeps the panel right
        // under the controls.
        cuerpo->insertWidget(cuerpo->count() - 1, panel);
    }
    panel->hide();
    m_panelAnimacion = panel;
}

bool WizardRecursos::revisaArchivo()
{
    // Changes only the capitals used in the messages, not the verification itself.
    const bool minusculas = m_definicion.importacion->minusculas;
    // The path is read from a control that must be named exactly "Archivo"; an import definition
    // without one always ends in the message that a file must be given.
    auto *edit = control<QLineEdit>("Archivo");
    const QString archivo = edit != nullptr ? edit->text().trimmed() : QString();
    if (archivo.isEmpty()) {
        return errorEnControl(minusculas ? QStringLiteral("Debe especificarse un archivo a importar")
                                         : QStringLiteral("Debe Especificarse un Archivo a Importar"),
                              edit);
    }
    if (!QFileInfo(archivo).isFile()) {
        return errorEnControl(minusculas ? QStringLiteral("El archivo %1 no existe").arg(archivo)
                                         : QStringLiteral("El Archivo %1 No Existe").arg(archivo),
                              edit);
    }
    // Only the path is compared, not the contents. Answering no keeps the list loaded by the
    // earlier verification and moves on; answering yes reads the file again, which is how changes
    // made to it are picked up.
    if (archivo == m_archivoVerif) {
        const QString pregunta =
            minusculas
                ? QString::fromUtf8("El archivo %1 ya fué verificado !\nVolver a verificar ?").arg(archivo)
                : QString::fromUtf8("El Archivo %1 Ya Fué Verificado !\nVolver a Verificar ?").arg(archivo);
        if (!dialogoConfirma(windowTitle(), pregunta, 0, MsgDlgBtn::mbYes)) {
            return true;
        }
    }
    bool verificado = false;
    atrapaError(windowTitle(), [&] { verificado = verificaArchivo(); });
    // Forgetting the path after a failure makes the next attempt verify at once, without asking,
    // since no earlier list is left to keep.
    m_archivoVerif = verificado ? archivo : QString();
    return verificado;
}

bool WizardRecursos::verificaArchivo()
{
    if (m_contexto.procesos == nullptr || m_contexto.arrancadores == nullptr || !m_definicion.importacion) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    const ImportacionWizard &importacion = *m_definicion.importacion;
    DmProcesos &procesos = *m_contexto.procesos;
    ClientDataSet &lista = procesos.cdsDataSet();
    // A check that fails leaves nothing behind that a later run could send.
    m_archivoVerif.clear();
    // Covers each way out before dismiss(), exceptions included: the error filter is lifted, the
    // list closed and the error count reset.
    auto descarta = qScopeGuard([&] {
        ImportaArchivo::filtraErrores(lista, false);
        lista.close();
        procesos.setErrorCount(0);
    });
    {
        // This inner block ends before the error grid opens, so the panel and the wait cursor are
        // gone by the time the user has to answer.
        m_panelAnimacion->show();
        // Paints the panel at once; the load below holds the event loop, and an ordinary update
        // would not be drawn until it had finished.
        m_panelAnimacion->repaint();
        auto oculta = qScopeGuard([this] { m_panelAnimacion->hide(); });
        const CursorEspera espera;
        // The list is loaded with the parameter list, so it has to be filled from the controls
        // here, long before the wizard executes.
        cargaParametros();
        m_contexto.arrancadores->listas().getListaASCII(QString::fromLatin1(importacion.preCarga),
                                                        parameterList(), true);
    }
    if (importacion.errores && procesos.errorCount() > 0) {
        // The filter narrows the list to the rows with errors for the grid and is lifted again
        // straight away, because the count below must go through all the rows.
        ImportaArchivo::filtraErrores(lista, true);
        const bool seguir = muestraGridShow(lista, [&] { return importacion.errores(*this); });
        ImportaArchivo::filtraErrores(lista, false);
        if (!seguir) {
            return false;
        }
        int buenos = 0;
        for (lista.first(); !lista.eof(); lista.next()) {
            // Counts the rows without an error. With 10 rows and 3 errors it reaches 7 and the
            // import goes on with the user's consent; with 10 errors it stays at 0 and the
            // verification is refused.
            buenos += lista.field(QStringLiteral("NUM_ERROR")).asInteger() > 0 ? 0 : 1;
        }
        lista.first();
        if (buenos == 0) {
            dialogoInformacion(QString::fromUtf8("¡ Atención !"),
                               QStringLiteral("La Lista A Verificar Está Vacía"), 0);
            return false;
        }
    }
    if (importacion.lista != nullptr) {
        const CursorEspera espera;
        m_contexto.arrancadores->listas().getListaImportacion(QString::fromLatin1(importacion.lista),
                                                              parameterList());
    }
    // The revision callback starts from the first row, wherever the previous steps left the
    // cursor.
    if (lista.isActive()) {
        lista.first();
    }
    if (importacion.revision && !importacion.revision(*this)) {
        return false;
    }
    // From here the list must stay open, as it is what the following pages and the execution work
    // on.
    descarta.dismiss();
    return true;
}

// Fills the parameter list and the descriptions from the current values of the controls. An import
// also calls it from verificaArchivo(), so the callbacks used here may run more than once per
// wizard and should not have lasting effects.
void WizardRecursos::cargaParametros()
{
    if (m_definicion.filtro) {
        BaseCxWizardFiltro::cargaParametros();
    } else {
        descripciones() = VelaParams();
    }
    setParamInicial(m_definicion.paramInicial);
    VelaParams &p = parameterList();
    for (const ParametroWizard &par : m_definicion.parametros) {
        // A parameter whose condition fails is left out altogether, not sent with an empty value.
        if (par.cuando && !par.cuando(*this)) {
            continue;
        }
        OleVariant v;
        // The callback takes precedence over the control. Otherwise igualA from 0 up turns the
        // value into a yes or no, so igualA 2 on a radio group is true when its third option is
        // chosen, and negado applies only when there is no igualA.
        if (par.valor) {
            v = par.valor(*this);
        } else if (par.control != nullptr) {
            v = valor(par.control);
            if (par.igualA >= 0) {
                v = OleVariant(v.basicType() == varBoolean ? v.toBool() == (par.igualA != 0)
                                                           : v.toInt() == par.igualA);
            } else if (par.negado) {
                v = OleVariant(!v.toBool());
            }
        }
        const QString nombre = QString::fromUtf8(par.nombre);
        switch (par.tipo) {
        case TipoParametroWizard::Entero:
            // A plain control goes through entero() so that a lookup gives its number; after a
            // callback, a comparison or a negation the value is already in v and must be taken
            // from there.
            p.addInteger(nombre, !par.valor && par.control != nullptr && par.igualA < 0 && !par.negado
                                     ? entero(par.control)
                                     : v.toInt());
            break;
        case TipoParametroWizard::Real:
            p.addFloat(nombre, v.toDouble());
            break;
        case TipoParametroWizard::Fecha:
            p.addDate(nombre, v.toDateTime());
            break;
        case TipoParametroWizard::Texto:
            p.addString(nombre, v.toString());
            break;
        case TipoParametroWizard::Memo:
            p.addMemo(nombre, v.toString());
            break;
        case TipoParametroWizard::Booleano:
            p.addBoolean(nombre, v.toBool());
            break;
        }
    }
    if (m_definicion.activos && m_contexto.cliente != nullptr) {
        m_contexto.cliente->cargaActivosIMSS(p);
        m_contexto.cliente->cargaActivosPeriodo(p);
        m_contexto.cliente->cargaActivosSistema(p);
    }
    // With paramInicial 0 the descriptions added by the base class are dropped as well, and only
    // the lines of the definition remain.
    if (m_definicion.paramInicial == 0) {
        descripciones() = VelaParams();
    }
    VelaParams &d = descripciones();
    for (const DescripcionWizard &linea : m_definicion.descripciones) {
        if (linea.cuando && !linea.cuando(*this)) {
            continue;
        }
        const QString etiqueta = QString::fromUtf8(linea.etiqueta);
        OleVariant v;
        if (linea.valor) {
            v = linea.valor(*this);
        } else if (linea.formato == FormatoDescripcion::Item) {
            v = OleVariant(textoItem(linea.control));
        } else if (linea.formato == FormatoDescripcion::Lookup) {
            v = OleVariant(descripcionLookup(linea.control));
        } else {
            // With other formats the value keeps its own type instead of being turned into text
            // here.
            v = valor(linea.control);
        }
        d.addVariant(etiqueta, v);
    }
}

void WizardRecursos::done(int resultado)
{
    if (m_definicion.alCerrar) {
        // Runs whatever the result, accepted or cancelled. atrapaError() holds back an error of
        // the callback so that the dialog still closes.
        atrapaError(windowTitle(), [this] { m_definicion.alCerrar(*this); });
    }
    BaseCxWizardFiltro::done(resultado);
}

void WizardRecursos::cargaListaVerificacion()
{
    if (m_definicion.cargaLista) {
        // A definition with its own loader needs neither the launcher module nor a launcher name
        // for this step.
        m_definicion.cargaLista(*this);
        return;
    }
    if (m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    m_contexto.arrancadores->getLista(QString::fromLatin1(m_definicion.arrancador), parameterList());
}

bool WizardRecursos::muestraLista()
{
    if (m_contexto.procesos == nullptr) {
        return false;
    }
    const DefinicionWizardRecursos &d = m_definicion;
    return muestraGridSelect(
        m_contexto.procesos->cdsDataSet(),
        [this, &d] {
            if (d.creaGrid) {
                return d.creaGrid(*this);
            }
            // The grid keeps a reference to the definition's columns and a function that captures
            // this wizard, so it must not outlive either of them.
            return std::unique_ptr<BasicoGridSelect>(new GridSelectRecursos(
                d.gridCaption, d.columnas, [this](int numero) { return globalBooleano(numero); }));
        },
        true);
}

bool WizardRecursos::verificar()
{
    // A definition's own verification replaces the grid entirely; its result is what the caller
    // gets.
    return m_definicion.verifica ? m_definicion.verifica(*this) : muestraLista();
}

int WizardRecursos::renglonesVerificados() const
{
    if (m_contexto.procesos == nullptr) {
        // -1 says there is no process module to ask, as opposed to 0, which stands for a list that
        // is closed or has no rows.
        return -1;
    }
    const ClientDataSet &ds = m_contexto.procesos->cdsDataSet();
    return ds.isActive() ? ds.recordCount() : 0;
}

bool WizardRecursos::ejecutarWizard()
{
    if (m_definicion.ejecuta) {
        return m_definicion.ejecuta(*this);
    }
    if (m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    // Uses the same launcher name as cargaListaVerificacion(); verificacion() is passed along with
    // the parameters.
    return m_contexto.arrancadores->arranca(QString::fromLatin1(m_definicion.arrancador), parameterList(),
                                            verificacion());
}

// Gives code outside this file the standard grid, for instance for a creaGrid callback. The
// columns are held by reference, so pass a vector that lives as long as the grid.
std::unique_ptr<BasicoGridSelect> creaGridRecursos(const char *caption,
                                                   const std::vector<ColumnaGridWizard> &columnas,
                                                   std::function<bool(int)> global)
{
    return std::make_unique<GridSelectRecursos>(caption, columnas, std::move(global));
}

bool muestraWizardRecursos(int proceso, const ContextoWizardRecursos &contexto)
{
    // The transfer has a wizard class of its own, so it is recognised before the table of
    // definitions is searched.
    if (proceso == WizardTransferencia::kProceso) {
        WizardTransferencia wizard(contexto);
        return muestraWizard(wizard);
    }
    const DefinicionWizardRecursos *definicion = definicionWizardRecursos(proceso);
    if (definicion == nullptr) {
        throw Error(QStringLiteral("El proceso %1 no tiene asistente").arg(proceso));
    }
    // The wizard lives on the stack and is destroyed when this function returns, so callbacks must
    // not keep references to it.
    WizardRecursos wizard(*definicion, contexto);
    return muestraWizard(wizard);
}

} // namespace cardo
