/*
 * Lets the user find a dictionary field, either by searching a text or by browsing an entity's
 * fields, and hands back the chosen record. Each search or table load fills a fresh ClientDataSet,
 * which muestraColumnas binds to its page's grid, and accept() turns the current row into the
 * result. The grids do not own these data sets, so a grid is unbound before its data set is
 * replaced or destroyed. One dialog is kept between calls: its settings are given before it is
 * run, and showEvent clears what the last use left. escogeCampoFormula adds a last step that turns
 * the result into formula text.
 */
#include "ui/search/busca_campos.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/core/sonido.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/search/diccionario_busqueda.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kBcCaption = "Diccionario de Datos";

static VelaGrid *bcCreaGrid(const char *nombre, QWidget *parent)
{
    auto *grid = new VelaGrid(parent);
    grid->setObjectName(QString::fromLatin1(nombre));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

// Only builds the pages and their connections; the entities and rows are loaded by showEvent, when
// the dictionary and the options are known.
BuscaCampos::BuscaCampos(QWidget *parent)
    : VelaDlgModal(parent)
    , m_porCampo(std::make_unique<ClientDataSet>())
    , m_porTabla(std::make_unique<ClientDataSet>())
{
    setObjectName(QStringLiteral("BuscaCampos_DevEx"));
    setWindowTitle(QString::fromUtf8(kBcCaption));
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("Paginas"));

    auto *porCampo = new QWidget(m_paginas);
    porCampo->setObjectName(QStringLiteral("tsPorCampo_DevEx"));
    auto *campoLbl = new QLabel(QStringLiteral("&Campo:"), porCampo);
    m_nombreEdit = new QLineEdit(porCampo);
    m_nombreEdit->setObjectName(QStringLiteral("NombreEdit"));
    m_nombreEdit->setMaxLength(10);
    campoLbl->setBuddy(m_nombreEdit);
    auto *criterio = new QGroupBox(QStringLiteral("Por"), porCampo);
    criterio->setObjectName(QStringLiteral("CriterioRG"));
    m_porNombre = new QRadioButton(QStringLiteral("Nombre"), criterio);
    m_porNombre->setObjectName(QStringLiteral("CriterioNombre"));
    m_porDescripcion = new QRadioButton(QString::fromUtf8("Descripción"), criterio);
    m_porDescripcion->setObjectName(QStringLiteral("CriterioDescripcion"));
    m_porDescripcion->setChecked(true);
    auto *criterioLayout = new QHBoxLayout(criterio);
    criterioLayout->addWidget(m_porNombre);
    criterioLayout->addWidget(m_porDescripcion);
    m_buscarBtn = new QPushButton(QStringLiteral(" &Buscar"), porCampo);
    m_buscarBtn->setObjectName(QStringLiteral("BuscarBtn_DevEx"));
    m_buscarBtn->setToolTip(QStringLiteral("Buscar un Campo"));
    // Keeps Enter from clicking this button through the dialog's default; eventFilter starts the
    // search for Enter in the name box.
    m_buscarBtn->setAutoDefault(false);
    m_buscarBtn->setEnabled(false);
    m_gridPorCampo = bcCreaGrid("GridPorCampo", porCampo);
    auto *campoLayout = new QGridLayout(porCampo);
    campoLayout->addWidget(campoLbl, 0, 0);
    campoLayout->addWidget(m_nombreEdit, 0, 1);
    campoLayout->addWidget(criterio, 0, 2);
    campoLayout->addWidget(m_buscarBtn, 0, 3);
    campoLayout->addWidget(m_gridPorCampo, 1, 0, 1, 4);
    m_paginas->addTab(porCampo, QStringLiteral("Por Campo"));

    auto *porTabla = new QWidget(m_paginas);
    porTabla->setObjectName(QStringLiteral("tsPorTabla_DevEx"));
    auto *tablaLbl = new QLabel(QStringLiteral("&Tabla:"), porTabla);
    m_entidadesCombo = new QComboBox(porTabla);
    m_entidadesCombo->setObjectName(QStringLiteral("EntidadesCombo"));
    m_entidadesCombo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_entidadesCombo->setMaxVisibleItems(15);
    tablaLbl->setBuddy(m_entidadesCombo);
    auto *mostrar = new QGroupBox(QStringLiteral("Usar"), porTabla);
    mostrar->setObjectName(QStringLiteral("rgMostrar"));
    m_mostrar = mostrar;
    m_codigos = new QRadioButton(QString::fromUtf8("Códigos"), mostrar);
    m_codigos->setObjectName(QStringLiteral("MostrarCodigos"));
    m_descripciones = new QRadioButton(QStringLiteral("Descripciones"), mostrar);
    m_descripciones->setObjectName(QStringLiteral("MostrarDescripciones"));
    m_codigos->setChecked(true);
    auto *mostrarLayout = new QHBoxLayout(mostrar);
    mostrarLayout->addWidget(m_codigos);
    mostrarLayout->addWidget(m_descripciones);
    m_gridPorTabla = bcCreaGrid("GridPorTabla", porTabla);
    auto *tablaLayout = new QGridLayout(porTabla);
    tablaLayout->addWidget(tablaLbl, 0, 0);
    tablaLayout->addWidget(m_entidadesCombo, 0, 1);
    tablaLayout->addWidget(mostrar, 0, 2);
    tablaLayout->addWidget(m_gridPorTabla, 1, 0, 1, 3);
    tablaLayout->setColumnStretch(1, 1);
    m_paginas->addTab(porTabla, QStringLiteral("Por Tabla"));

    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addWidget(m_paginas);
    resize(600, 420);

    m_nombreEdit->installEventFilter(this);
    // setText does not emit textEdited, so rewriting the text here does not call this handler
    // again. It does move the caret to the end, hence the saved position: "b" typed between "A"
    // and "C" gives "AbC" with the caret at 2, and "ABC" keeps it at 2.
    connect(m_nombreEdit, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int caret = m_nombreEdit->cursorPosition();
            m_nombreEdit->setText(texto.toUpper());
            m_nombreEdit->setCursorPosition(caret);
        }
    });
    // Uses textChanged, which is also emitted when the program clears the box, so the button is
    // disabled again on each showing.
    connect(m_nombreEdit, &QLineEdit::textChanged, this,
            [this](const QString &texto) { m_buscarBtn->setEnabled(!texto.isEmpty()); });
    connect(m_buscarBtn, &QPushButton::clicked, this, &BuscaCampos::buscar);
    // A change of criterion repeats the search at once if there is text. clicked answers only to
    // the user, so a setChecked in code starts no search.
    for (QRadioButton *b : {m_porNombre, m_porDescripcion}) {
        connect(b, &QRadioButton::clicked, this, [this] {
            if (!m_nombreEdit->text().isEmpty()) {
                buscar();
            }
        });
    }
    connect(m_entidadesCombo, &QComboBox::currentIndexChanged, this, &BuscaCampos::cargaTabla);
    connect(m_codigos, &QRadioButton::clicked, this, &BuscaCampos::cargaTabla);
    connect(m_descripciones, &QRadioButton::clicked, this, &BuscaCampos::cargaTabla);
    connect(m_gridPorCampo, &VelaGrid::recordActivated, this, [this](int accion) {
        if (accion == 1) {
            accept();
        }
    });
}

// The data sets are members and die before the child grids, which the base class destructor
// deletes. Unbinding here keeps the grids from pointing at freed data in between.
BuscaCampos::~BuscaCampos()
{
    m_gridPorCampo->setDataSet(nullptr);
    m_gridPorTabla->setDataSet(nullptr);
}

// Hides every column and then shows the listed ones in the order of the list. Without the table
// column, AT_CAMPO goes to position 0 and AT_TITULO to position 1, whatever their places in the
// data set.
void BuscaCampos::muestraColumnas(VelaGrid *grid, ClientDataSet &datos, bool conTabla)
{
    grid->setDataSet(&datos);
    DataSetTableModel *modelo = grid->tableModel();
    const std::pair<const char *, const char *> columnas[] = {
        {"EN_TABLA", "Tabla"}, {"AT_CAMPO", "Nombre"}, {"AT_TITULO", "Descripción"}};
    for (int c = 0; c < modelo->columnCount(); ++c) {
        grid->setColumnHidden(c, true);
    }
    int orden = 0;
    for (const auto &columna : columnas) {
        if (!conTabla && qstrcmp(columna.first, "EN_TABLA") == 0) {
            continue;
        }
        const int c = modelo->columnOf(QString::fromLatin1(columna.first));
        // A field absent from the answer is skipped without advancing orden, so the shown columns
        // stay next to each other.
        if (c < 0) {
            continue;
        }
        datos.field(QString::fromLatin1(columna.first)).setDisplayLabel(QString::fromUtf8(columna.second));
        grid->setColumnHidden(c, false);
        // moveSection works with visual positions, while c is a logical index, so it is converted
        // first. Earlier moves may already have shifted the column.
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(c), orden++);
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
}

void BuscaCampos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // The dialog is reused, so the previous choice must not survive into this showing.
    m_resultado = DiccionRecord{};
    // Both grids let go before the assignments below delete the data sets they were showing.
    m_gridPorCampo->setDataSet(nullptr);
    m_gridPorTabla->setDataSet(nullptr);
    m_porCampo = std::make_unique<ClientDataSet>();
    m_porTabla = std::make_unique<ClientDataSet>();
    {
        // Filling the combo changes its current index more than once, and each change would load a
        // table. With the signals held back, the call to cargaTabla() below loads just once.
        const QSignalBlocker bloqueo(m_entidadesCombo);
        m_entidadesCombo->clear();
        if (m_diccionario != nullptr) {
            for (const auto &[codigo, linea] :
                 m_diccionario->listaTablas(m_entidad, m_todos, m_conRelaciones)) {
                m_entidadesCombo->addItem(linea, codigo);
            }
        }
        // findData gives -1 for an entity that is not in the list; the combo then has no selection
        // and cargaTabla() leaves the grid empty.
        m_entidadesCombo->setCurrentIndex(m_entidadesCombo->findData(m_entidad));
    }
    // Must come before cargaTabla(), which reads this choice; the two buttons exclude each other,
    // so this also unchecks the descriptions.
    m_codigos->setChecked(true);
    m_mostrar->setVisible(m_todos);
    cargaTabla();
    m_paginas->setCurrentIndex(0);
    m_nombreEdit->clear();
    m_nombreEdit->setFocus(Qt::OtherFocusReason);
}

// Runs on each showing and whenever the user changes the entity or the codes/descriptions choice.
// Without a dictionary or a selected entity it stops with the grid unbound.
void BuscaCampos::cargaTabla()
{
    m_gridPorTabla->setDataSet(nullptr);
    if (m_diccionario == nullptr || m_entidadesCombo->currentIndex() < 0) {
        return;
    }
    const int codigo = m_entidadesCombo->currentData().toInt();
    const QString linea = m_entidadesCombo->currentText();
    // Keeps the part of the line before the first ": ", so "TABLA1: Título" gives "TABLA1". When
    // there is no separator, indexOf returns -1 and left() gives the whole line.
    m_tablaActual = linea.left(linea.indexOf(QStringLiteral(": ")));
    m_porTabla = std::make_unique<ClientDataSet>();
    // Descriptions count only with m_todos, since the group that offers them is hidden otherwise.
    m_diccionario->datosTabla(codigo, m_todos, m_todos && m_descripciones->isChecked(), *m_porTabla);
    muestraColumnas(m_gridPorTabla, *m_porTabla, false);
}

// Called by the button, by Enter in the name box and by a click on a criterion. An empty text is
// ignored, so the previous answer stays on show.
void BuscaCampos::buscar()
{
    if (m_diccionario == nullptr || m_nombreEdit->text().isEmpty()) {
        return;
    }
    m_gridPorCampo->setDataSet(nullptr);
    m_porCampo = std::make_unique<ClientDataSet>();
    m_diccionario->buscarCampo(m_entidad, m_nombreEdit->text(), m_porNombre->isChecked(), m_todos,
                               m_conRelaciones, *m_porCampo);
    muestraColumnas(m_gridPorCampo, *m_porCampo, true);
    // With nothing found the focus goes back to the text for another try; otherwise it goes to the
    // rows, ready for choosing.
    if (m_porCampo->isEmpty()) {
        sonidoExclamacion();
        m_nombreEdit->setFocus(Qt::OtherFocusReason);
    } else {
        m_gridPorCampo->setFocus(Qt::OtherFocusReason);
    }
}

// The page on show decides which data set is read: index 1 is the table page, added second. If
// that page has no rows, accepting closes the dialog as a cancel with an empty result.
void BuscaCampos::accept()
{
    const bool porTabla = m_paginas->currentIndex() == 1;
    ClientDataSet *datos = porTabla ? m_porTabla.get() : m_porCampo.get();
    if (datos == nullptr || !datos->isActive() || datos->isEmpty()) {
        m_resultado = DiccionRecord{};
        done(mrCancel);
        return;
    }
    // The table page shows no table column, so the name kept by cargaTabla() is passed along; the
    // field page passes none.
    m_resultado = DiccionarioBusqueda::llenaDiccionRecord(*datos, porTabla ? m_tablaActual : QString());
    // A field picked as its description becomes a text expression: the formula in lookDescrip
    // moves to requier, the width is set to 25 and the table is cleared. The clasifi value 104 is
    // the mark by which escogeCampoFormula knows to return requier.
    if (porTabla && m_todos && m_descripciones->isChecked()) {
        m_resultado.requier = m_resultado.lookDescrip;
        m_resultado.clasifi = 104;
        m_resultado.calc = -1;
        m_resultado.ancho = 25;
        m_resultado.mascara.clear();
        m_resultado.tfield = TipoGlobal::tgTexto;
        m_resultado.tabla.clear();
    }
    done(mrOk);
}

// Clears the result so that the caller, which reads it whichever way the dialog closed, sees a
// cancel as nothing chosen.
void BuscaCampos::reject()
{
    m_resultado = DiccionRecord{};
    VelaDlgModal::reject();
}

// Claims Enter for the name box, where eventFilter makes it a search; for other widgets the base
// class decides.
bool BuscaCampos::enterEsDelControl(const QWidget *widget) const
{
    return widget == m_nombreEdit || VelaDlgModal::enterEsDelControl(widget);
}

bool BuscaCampos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nombreEdit && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            buscar();
            // The key stops here even when the text is empty and no search ran, so it cannot go on
            // to close the dialog.
            return true;
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

// The dialog is made on first use and kept; if it is deleted elsewhere the QPointer turns null and
// the next call makes another. The dictionary is stored as a plain pointer and set anew on each
// call, so it must live at least until the dialog closes.
DiccionRecord buscaCampoDiccionario(const DiccionarioBusqueda &diccionario, int entidad, bool todos,
                                    bool conRelaciones)
{
    static QPointer<BuscaCampos> forma;
    if (forma.isNull()) {
        forma = new BuscaCampos();
        registraFormaDeAplicacion(forma.data());
    }
    forma->setDiccionario(&diccionario);
    if (entidad != -1) {
        forma->setEntidad(entidad);
    }
    forma->setTodos(todos);
    forma->setConRelaciones(conRelaciones);
    // showEvent reads the dictionary, the entity and both options, so they must all be set before
    // this.
    ejecutaModal(*forma);
    return forma->resultado();
}

QString escogeCampoFormula(const DiccionarioBusqueda &diccionario, int entidad, bool conRelaciones)
{
    const DiccionRecord campo = buscaCampoDiccionario(diccionario, entidad, true, conRelaciones);
    if (campo.vacio()) {
        return {};
    }
    if (campo.clasifi == 104) {
        return campo.requier;
    }
    return campo.tabla + QLatin1Char('.') + campo.nombre;
}

} // namespace cardo
