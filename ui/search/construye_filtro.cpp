/*
 * Lets the user build an SQL condition from dictionary fields and hands it back as text. Each list
 * row carries an integer id, and m_items holds the settings under that id, so the list keeps the
 * order and the map keeps the data. Selecting a row sends its id through the smart list, and the
 * matching entry goes to the range panel and the formula box. filtro() then walks the rows and
 * joins their conditions. The callbacks to the rest of the program sit in one static FuentesFiltro
 * shared by the dialogs.
 */
#include "ui/search/construye_filtro.h"

#include "foundation/listas_fijas.h"
#include "ui/search/panel_rango_filtro.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

static FuentesFiltro &cfiFuentes()
{
    static FuentesFiltro fuentes;
    return fuentes;
}

void ConstruyeFiltro::setFuentes(FuentesFiltro fuentes)
{
    cfiFuentes() = std::move(fuentes);
}

static DateTime cfiFechaDefault()
{
    return cfiFuentes().fechaDefault ? cfiFuentes().fechaDefault()
                                     : DateTime::fromQDate(QDate::currentDate());
}

ConstruyeFiltro::ConstruyeFiltro(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("ConstruyeFiltro_DevEx"));
    setWindowTitle(QStringLiteral("Constructor de Filtros y Condiciones"));

    auto *grupoFiltro = new QGroupBox(QStringLiteral("Filtrar Por"), areaCliente());
    m_lbFiltro = new VelaSmartListBox(grupoFiltro);
    m_lbFiltro->setObjectName(QStringLiteral("LbFiltro"));
    m_lbFiltro->alDobleClick = [] {};
    auto *subir = new VelaSmartListsButton(grupoFiltro);
    subir->setObjectName(QStringLiteral("SubirBtn"));
    subir->setTipo(BotonSmartLists::bsSubir);
    auto *bajar = new VelaSmartListsButton(grupoFiltro);
    bajar->setObjectName(QStringLiteral("BajarBtn"));
    bajar->setTipo(BotonSmartLists::bsBajar);
    m_agrega = new QPushButton(grupoFiltro);
    m_agrega->setObjectName(QStringLiteral("BAgregaFiltro"));
    m_agrega->setToolTip(QStringLiteral("Agrega Filtro"));
    m_agrega->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_agrega->setAutoDefault(false);
    m_borra = new QPushButton(grupoFiltro);
    m_borra->setObjectName(QStringLiteral("bBorraFiltro"));
    m_borra->setToolTip(QStringLiteral("Borra Filtro"));
    m_borra->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_borra->setAutoDefault(false);
    // The list starts empty. agregaCampo enables the button and borraFiltro disables it with the
    // last row.
    m_borra->setEnabled(false);
    m_formula = new QLineEdit(grupoFiltro);
    m_formula->setObjectName(QStringLiteral("EFormulaFiltro"));
    m_formula->setReadOnly(true);
    auto *botones = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_agrega, m_borra, subir, bajar}) {
        botones->addWidget(w);
    }
    botones->addStretch(1);
    auto *filtroLayout = new QGridLayout(grupoFiltro);
    filtroLayout->addWidget(m_lbFiltro, 0, 0);
    filtroLayout->addLayout(botones, 0, 1);
    filtroLayout->addWidget(m_formula, 1, 0, 1, 2);

    m_smartList = new VelaSmartLists(this);
    // One list serves as both source and target, so the up and down buttons move rows within it.
    m_smartList->setListas(m_lbFiltro, m_lbFiltro);
    m_smartList->setControl(m_lbFiltro);
    subir->setSmartLists(m_smartList);
    bajar->setSmartLists(m_smartList);
    m_smartList->alSeleccionar = [this](QVariant &objeto, const QString &) {
        // The object is the id given in agregaCampo; an invalid or unknown one ends as null. The
        // pointer stays good while items are added, since std::map does not move its entries, but
        // not once the item is erased.
        const auto it = objeto.isValid() ? m_items.find(objeto.toInt()) : m_items.end();
        muestraItem(it == m_items.end() ? nullptr : &it->second);
    };
    connect(m_lbFiltro, &QListWidget::currentRowChanged, this, [this](int) { m_smartList->refrescar(); });

    m_panel = new PanelRangoFiltro(areaCliente());
    m_panel->setObjectName(QStringLiteral("PanelRangoFiltro"));
    m_panel->buscaDialogo = [](int entidad, QString &llave) {
        return cfiFuentes().buscaDialogo && cfiFuentes().buscaDialogo(entidad, llave);
    };
    m_panel->fechaDefault = [] { return cfiFechaDefault(); };

    auto *layout = new QHBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(grupoFiltro, 1);
    layout->addWidget(m_panel, 1);
    resize(720, 380);

    connect(m_agrega, &QPushButton::clicked, this, &ConstruyeFiltro::agregaFiltro);
    connect(m_borra, &QPushButton::clicked, this, &ConstruyeFiltro::borraFiltro);
}

ConstruyeFiltro::~ConstruyeFiltro() = default;

QGroupBox *ConstruyeFiltro::panel(TipoRango tipo) const
{
    return m_panel->panel(tipo);
}

void ConstruyeFiltro::ocultaPaneles()
{
    m_panel->muestra(nullptr);
}

QString ConstruyeFiltro::filtro() const
{
    QString texto;
    const auto valorActivo = cfiFuentes().valorActivo;
    // Taken once, so that the conditions of one filter share the same default date.
    const DateTime fecha = cfiFechaDefault();
    // The rows give the order, not the map: moving a row changes the text, though its id stays the
    // same.
    for (int i = 0; i < m_lbFiltro->count(); ++i) {
        const auto it = m_items.find(VelaSmartListBox::objeto(m_lbFiltro->item(i)).toInt());
        if (it != m_items.end()) {
            QString condicion = it->second.toSQL(valorActivo, fecha);
            // A list joins its codes with OR: kept together so that the AND of the next item
            // does not bind only its last code.
            if (condicion.contains(QStringLiteral(" OR "), Qt::CaseInsensitive)) {
                condicion = QLatin1Char('(') + condicion + QLatin1Char(')');
            }
            texto += QStringLiteral(" AND ") + condicion;
        }
    }
    // The joint has five characters and four are dropped, so a non-empty result starts with a
    // blank: " AND A AND B" becomes " A AND B".
    return texto.mid(4);
}

// The pointer leads into m_items, so changes made through it reach filtro(). It must not be kept
// past the removal of that row.
FiltroOpciones *ConstruyeFiltro::seleccionado()
{
    QListWidgetItem *item = m_lbFiltro->currentItem();
    if (item == nullptr) {
        return nullptr;
    }
    const auto it = m_items.find(VelaSmartListBox::objeto(item).toInt());
    return it == m_items.end() ? nullptr : &it->second;
}

bool ConstruyeFiltro::agregaCampo(const DiccionRecord &campo)
{
    if (campo.vacio()) {
        return false;
    }
    // A duplicate is known by its visible title, so two fields with the same title cannot both be
    // listed.
    for (int i = 0; i < m_lbFiltro->count(); ++i) {
        if (m_lbFiltro->item(i)->text() == campo.titulo) {
            return false;
        }
    }
    FiltroOpciones item;
    item.asignaDiccionCampo(campo);
    switch (item.tipoRango) {
    case TipoRango::rNinguno:
        // rangoac is an index into a fixed list of defaults and is capped: 7 reads entry 5 for a
        // float, and 3 reads entry 1 for a text.
        if (item.tipoCampo == TipoGlobal::tgFloat) {
            item.rangoInicial = obtieneElemento(ListasFijas::lfRDDDefaultsFloat, std::min(campo.rangoac, 5));
        } else if (item.tipoCampo == TipoGlobal::tgTexto) {
            item.rangoInicial = obtieneElemento(ListasFijas::lfRDDDefaultsTexto, std::min(campo.rangoac, 1));
        }
        break;
    case TipoRango::rFechas:
        item.fechaInicial = cfiFechaDefault();
        item.fechaFinal = item.fechaInicial;
        break;
    case TipoRango::rBool:
        item.posicion = campo.rangoac;
        break;
    default:
        break;
    }
    // Ids only rise and are not reused after a removal, so an old id finds nothing instead of
    // another item.
    const int id = m_siguienteId++;
    // Stored before the row is added: adding can change the current row, and the selection handler
    // looks the id up here.
    m_items.emplace(id, item);
    m_lbFiltro->agrega(campo.titulo, id);
    m_borra->setEnabled(true);
    m_lbFiltro->setFocus(Qt::OtherFocusReason);
    m_smartList->selectEscogido(m_lbFiltro->count() - 1);
    return true;
}

void ConstruyeFiltro::agregaFiltro()
{
    if (cfiFuentes().escogeCampo) {
        agregaCampo(cfiFuentes().escogeCampo(m_entidad, m_conRelaciones));
    }
}

void ConstruyeFiltro::borraFiltro()
{
    const int fila = m_lbFiltro->currentRow();
    if (fila < 0) {
        return;
    }
    // takeItem gives up ownership, so the row is deleted here, after its id has been read.
    QListWidgetItem *item = m_lbFiltro->takeItem(fila);
    m_items.erase(VelaSmartListBox::objeto(item).toInt());
    delete item;
    if (m_lbFiltro->count() == 0) {
        m_borra->setEnabled(false);
        m_agrega->setFocus(Qt::OtherFocusReason);
        // The panel may still refer to the erased entry, so it is reset to null.
        ocultaPaneles();
        m_formula->clear();
        return;
    }
    // Selects the row that moved into the gap, or the new last one: of three rows, removing row 0
    // selects row 0 and removing row 2 selects row 1.
    m_smartList->selectEscogido(std::min(fila, m_lbFiltro->count() - 1));
    m_lbFiltro->setFocus(Qt::OtherFocusReason);
}

void ConstruyeFiltro::muestraItem(FiltroOpciones *item)
{
    m_panel->muestra(item);
    // A null item leaves the formula text as it is; borraFiltro and showEvent clear the box
    // themselves.
    if (item != nullptr) {
        m_formula->setText(item->formula);
    }
}

void ConstruyeFiltro::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    ocultaPaneles();
    m_formula->clear();
    if (m_lbFiltro->count() > 0) {
        m_smartList->selectEscogido(0);
    }
}

void ConstruyeFiltro::done(int result)
{
    // The field being edited loses the focus first, so an editor that stores its value at that
    // moment does so before the dialog closes and filtro() is read.
    ok()->setFocus(Qt::OtherFocusReason);
    VelaDlgModal::done(result);
}

bool editaFiltro(int entidad, QString &filtro, bool conRelaciones)
{
    ConstruyeFiltro forma;
    if (entidad != -1) {
        forma.setEntidadActiva(entidad);
    }
    forma.setConRelaciones(conRelaciones);
    const bool aceptado = ejecutaModal(forma) == mrOk;
    // The builder starts without rows and does not read the text passed in, so a cancel replaces
    // it too.
    filtro = forma.filtro();
    return aceptado;
}

} // namespace cardo
