/*
 * Edits a list of report fields, with their titles on the left and the properties of the selected
 * one in a panel on the right. A row number in the list widget is also the index into m_lista, so
 * adding, removing or moving items ends in refresca, which rebuilds the rows and calls muestra.
 * That method gives the panel a pointer to the selected element, and the panel's alCambiar
 * callback copies a changed title back to its row. Choosing a dictionary field and editing a
 * formula are left to functions the caller supplies.
 */
#include "reportes/widgets/prop_grupos.h"

#include "reportes/definicion_listado.h"
#include "reportes/widgets/panel_campo_listado.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

namespace {

QPushButton *pgBoton(const QString &texto, const char *nombre, QStyle::StandardPixmap icono, QWidget *parent)
{
    auto *b = new QPushButton(parent->style()->standardIcon(icono), texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    // Inside a dialog push buttons are auto-default, so Enter in a text field could press one of
    // these; turning it off prevents that.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PropGrupos::PropGrupos(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("PropGrupos_DevEx"));
    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    cancelar()->setToolTip(QStringLiteral("Cancelar Cambios"));

    auto *seleccionados = new QGroupBox(QStringLiteral("Campos Seleccionados"), areaCliente());
    m_lbCampos = new QListWidget(seleccionados);
    m_lbCampos->setObjectName(QStringLiteral("LBCampos"));
    auto *agrega =
        pgBoton(QStringLiteral("Agrega Campo"), "BAgregaCampo", QStyle::SP_FileDialogNewFolder, this);
    m_borra = pgBoton(QStringLiteral("Borra Campo"), "BBorraCampo", QStyle::SP_TrashIcon, this);
    auto *formula = pgBoton(QString::fromUtf8("Agrega Fórmula"), "BFormula", QStyle::SP_FileIcon, this);
    auto *renglon = pgBoton(QString::fromUtf8("Renglón Nuevo"), "SpeedButton1", QStyle::SP_ArrowRight, this);
    auto *sube =
        pgBoton(QStringLiteral("Subir Registro"), "VelaSmartListsButton_DevEx1", QStyle::SP_ArrowUp, this);
    auto *baja =
        pgBoton(QStringLiteral("Bajar Registro"), "VelaSmartListsButton_DevEx2", QStyle::SP_ArrowDown, this);
    auto *botones = new QVBoxLayout;
    for (QPushButton *b : {agrega, formula, renglon, m_borra, sube, baja}) {
        botones->addWidget(b);
    }
    botones->addStretch(1);
    auto *layoutSeleccionados = new QHBoxLayout(seleccionados);
    layoutSeleccionados->addWidget(m_lbCampos, 1);
    layoutSeleccionados->addLayout(botones);

    m_panel = new PanelCampoListado(false, areaCliente());
    m_bFormula =
        pgBoton(QString::fromUtf8("Editor de Fórmulas"), "bFormulaCampo", QStyle::SP_FileIcon, m_panel);
    m_panel->layout()->addWidget(m_bFormula);
    m_panel->alCambiar = [this] {
        // The row is -1 when nothing is selected, hence the test before indexing.
        const int fila = m_lbCampos->currentRow();
        if (fila >= 0 && fila < int(m_lista.size())) {
            m_lbCampos->item(fila)->setText(m_lista[std::size_t(fila)].titulo);
        }
    };

    auto *layout = new QHBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(seleccionados, 1);
    layout->addWidget(m_panel, 1);
    resize(720, 400);

    connect(agrega, &QPushButton::clicked, this, &PropGrupos::agregaCampo);
    connect(formula, &QPushButton::clicked, this, &PropGrupos::agregaFormula);
    connect(renglon, &QPushButton::clicked, this, &PropGrupos::agregaRenglon);
    connect(m_borra, &QPushButton::clicked, this, &PropGrupos::borraCampo);
    // Swaps the selected item with its neighbour and keeps the moved item selected. In a list of
    // 3, moving row 2 down gives 3, which is out of range, so nothing happens; the same goes for
    // row 0 upwards.
    const auto mueve = [this](int delta) {
        const int fila = m_lbCampos->currentRow();
        const int otra = fila + delta;
        if (fila < 0 || otra < 0 || otra >= int(m_lista.size())) {
            return;
        }
        std::swap(m_lista[std::size_t(fila)], m_lista[std::size_t(otra)]);
        refresca(otra);
    };
    connect(sube, &QPushButton::clicked, this, [mueve] { mueve(-1); });
    connect(baja, &QPushButton::clicked, this, [mueve] { mueve(1); });
    connect(m_lbCampos, &QListWidget::currentRowChanged, this, &PropGrupos::muestra);
    connect(m_bFormula, &QPushButton::clicked, this, [this] {
        const int fila = m_lbCampos->currentRow();
        if (fila < 0 || !editaFormula) {
            return;
        }
        // The editor works on a copy of the text, so a false result leaves the item as it was. On
        // true the formula is stored and calculado becomes -1. muestra then reloads the panel in
        // both cases.
        QString texto = m_panel->formula()->toPlainText();
        if (editaFormula(m_entidad, texto, m_parametros)) {
            m_lista[std::size_t(fila)].calculado = -1;
            m_lista[std::size_t(fila)].formula = texto;
        }
        muestra(fila);
    });
}

PropGrupos::~PropGrupos() = default;

void PropGrupos::setLista(std::vector<CampoListado> lista)
{
    m_lista = std::move(lista);
    refresca(m_lista.empty() ? -1 : 0);
}

// Changing the vector can move its elements in memory, which leaves an earlier pointer to one of
// them invalid. The muestra at the end hands the panel a fresh one.
void PropGrupos::refresca(int fila)
{
    {
        // Clearing and selecting would emit currentRowChanged and run muestra on passing rows. The
        // inner block ends the silence before the single explicit call below.
        const QSignalBlocker bloqueo(m_lbCampos);
        m_lbCampos->clear();
        for (const CampoListado &c : m_lista) {
            m_lbCampos->addItem(c.titulo);
        }
        m_lbCampos->setCurrentRow(fila);
    }
    muestra(fila);
}

void PropGrupos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Each time the dialog is shown it starts on the first item, or on none (-1) if the list is
    // empty.
    refresca(m_lista.empty() ? -1 : 0);
}

QLineEdit *PropGrupos::tituloCampo() const
{
    return m_panel->titulo();
}

QLineEdit *PropGrupos::anchoCampo() const
{
    return m_panel->ancho();
}

// A row outside the list, such as -1, gives the panel a null pointer and the general heading.
void PropGrupos::muestra(int fila)
{
    const bool hay = fila >= 0 && fila < int(m_lista.size());
    m_panel->muestra(hay ? &m_lista[std::size_t(fila)] : nullptr,
                     hay ? QStringLiteral("Propiedades del Campo:") : QStringLiteral("Datos de los Campos"),
                     true);
    // hay is tested first so that the index is valid. Items with calculado at -2 do not get the
    // formula editor.
    m_bFormula->setEnabled(hay && m_lista[std::size_t(fila)].calculado != -2);
    m_borra->setEnabled(!m_lista.empty());
}

void PropGrupos::agregaCampo()
{
    if (!escogeCampo) {
        return;
    }
    const DiccionRecord campo = escogeCampo(m_entidad);
    // An empty record means no field was chosen, and the list stays unchanged.
    if (campo.vacio()) {
        return;
    }
    m_lista.push_back(campoDeDiccion(campo, false));
    refresca(int(m_lista.size()) - 1);
    m_panel->titulo()->setFocus(Qt::OtherFocusReason);
}

void PropGrupos::agregaFormula()
{
    m_lista.push_back(campoFormulaNuevo());
    refresca(int(m_lista.size()) - 1);
    m_panel->titulo()->setFocus(Qt::OtherFocusReason);
    // The new title is selected whole, so the first key typed replaces it.
    m_panel->titulo()->selectAll();
}

void PropGrupos::agregaRenglon()
{
    CampoListado c;
    inicializaRenglonNuevo(c);
    const int fila = m_lbCampos->currentRow();
    // The line goes right after the selected one: row 2 gives position 3. With no selection it
    // goes to the beginning.
    const int indice = fila < 0 ? 0 : fila + 1;
    m_lista.insert(m_lista.begin() + indice, c);
    refresca(indice);
}

void PropGrupos::borraCampo()
{
    const int fila = m_lbCampos->currentRow();
    if (fila < 0 || fila >= int(m_lista.size())) {
        return;
    }
    m_lista.erase(m_lista.begin() + fila);
    // The last remaining item is selected, not the neighbour: deleting row 0 of 3 selects row 1.
    // An emptied list selects nothing.
    refresca(m_lista.empty() ? -1 : int(m_lista.size()) - 1);
}

bool editaPropiedadesGrupo(int entidad, const QString &caption, std::vector<CampoListado> &lista,
                           const QStringList &parametros,
                           const std::function<DiccionRecord(int entidad)> &escogeCampo,
                           const std::function<bool(int, QString &, const QStringList &)> &editaFormula)
{
    PropGrupos dialogo;
    dialogo.setWindowTitle(caption);
    dialogo.setEntidad(entidad);
    dialogo.setParametros(parametros);
    // Both functions must be set before the modal loop starts, because the buttons do nothing
    // while they are empty.
    dialogo.escogeCampo = escogeCampo;
    dialogo.editaFormula = editaFormula;
    dialogo.setLista(lista);
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    lista = dialogo.lista();
    return true;
}

} // namespace cardo
