/*
 * Edits one FiltroOpciones in place, with a group box for each kind of range. muestra picks the
 * box from tipoRango and fills its controls from the item; from then on the signals of the
 * controls write back into the same item and cambio tells the owner through alCambiar. m_item
 * points to the caller's object, so it must stay alive until muestra receives another item or
 * null. m_cargando separates the two directions: while muestra fills the controls, the handlers
 * ignore their signals.
 */
#include "ui/search/panel_rango_filtro.h"

#include "foundation/listas_fijas.h"
#include "ui/core/vela_fecha.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// The id given here is more than a handle: the handlers store it in the item as the choice made,
// and muestra looks the button up by it. The text is read as UTF-8 because some captions have
// accents.
QRadioButton *prfRadio(const char *texto, const char *nombre, QButtonGroup *grupo, int id, QWidget *parent)
{
    auto *radio = new QRadioButton(QString::fromUtf8(texto), parent);
    radio->setObjectName(QString::fromLatin1(nombre));
    grupo->addButton(radio, id);
    return radio;
}

QToolButton *prfBotonBusca(const char *nombre, QWidget *parent)
{
    auto *boton = new QToolButton(parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return boton;
}

} // namespace

// Builds the five boxes and connects them once; afterwards muestra just changes which one is
// visible and what it holds. Handlers work on whatever item m_item points to when they run.
PanelRangoFiltro::PanelRangoFiltro(QWidget *parent)
    : QWidget(parent)
{
    // Free condition.
    m_abierto = new QGroupBox(this);
    m_abierto->setObjectName(QStringLiteral("GBAbierto"));
    m_abiertoFiltro = new QPlainTextEdit(m_abierto);
    m_abiertoFiltro->setObjectName(QStringLiteral("EAbiertoFiltro"));
    auto *abierto = new QVBoxLayout(m_abierto);
    abierto->addWidget(new QLabel(QStringLiteral("Filtro:"), m_abierto));
    abierto->addWidget(m_abiertoFiltro);
    connect(m_abiertoFiltro, &QPlainTextEdit::textChanged, this, [this] {
        if (m_abiertoFiltro->toPlainText().size() > 255) {
            // setPlainText fires textChanged again, so this handler runs a second time inside
            // itself. That pass sees 255 characters and doesn't cut again, which ends the
            // recursion. A pasted text of 300 characters thus keeps its first 255.
            m_abiertoFiltro->setPlainText(m_abiertoFiltro->toPlainText().left(255));
            // Replacing the text puts the caret at the start, so it goes back to the end, where
            // typing can go on.
            m_abiertoFiltro->moveCursor(QTextCursor::End);
        }
        if (!m_cargando && m_item != nullptr) {
            m_item->rangoInicial = m_abiertoFiltro->toPlainText();
            cambio();
        }
    });

    // Entity range.
    m_rangoEntidad = new QGroupBox(this);
    m_rangoEntidad->setObjectName(QStringLiteral("GBRangoEntidad"));
    m_opcionesEntidad = new QButtonGroup(this);
    auto *entidad = new QGridLayout(m_rangoEntidad);
    // The ids 0 to 3 are the values of TipoRangoActivo, since guardaEntidad casts the id to that
    // type. A new order of the enum would need new ids here.
    entidad->addWidget(prfRadio("&Todos", "RBTodosEntidad", m_opcionesEntidad, 0, m_rangoEntidad), 0, 0);
    entidad->addWidget(prfRadio("A&ctivo", "RBActivoEntidad", m_opcionesEntidad, 1, m_rangoEntidad), 1, 0);
    entidad->addWidget(prfRadio("&Rango", "RBRangoEntidad", m_opcionesEntidad, 2, m_rangoEntidad), 2, 0);
    entidad->addWidget(prfRadio("&Lista", "RBListaEntidad", m_opcionesEntidad, 3, m_rangoEntidad), 4, 0);
    m_inicialLbl = new QLabel(QStringLiteral("Inicial:"), m_rangoEntidad);
    m_finalLbl = new QLabel(QStringLiteral("Final:"), m_rangoEntidad);
    m_inicial = new QLineEdit(m_rangoEntidad);
    m_inicial->setObjectName(QStringLiteral("EInicialRangoEntidad"));
    m_final = new QLineEdit(m_rangoEntidad);
    m_final->setObjectName(QStringLiteral("EFinalRangoEntidad"));
    m_listaEntidad = new QLineEdit(m_rangoEntidad);
    m_listaEntidad->setObjectName(QStringLiteral("EListaRangoEntidad"));
    m_buscaInicial = prfBotonBusca("BInicialRangoEntidad", m_rangoEntidad);
    m_buscaFinal = prfBotonBusca("BFinalRangoEntidad", m_rangoEntidad);
    m_buscaLista = prfBotonBusca("BListaRangoEntidad", m_rangoEntidad);
    entidad->addWidget(m_inicialLbl, 2, 1);
    entidad->addWidget(m_inicial, 2, 2);
    entidad->addWidget(m_buscaInicial, 2, 3);
    entidad->addWidget(m_finalLbl, 3, 1);
    entidad->addWidget(m_final, 3, 2);
    entidad->addWidget(m_buscaFinal, 3, 3);
    entidad->addWidget(m_listaEntidad, 4, 1, 1, 2);
    entidad->addWidget(m_buscaLista, 4, 3);
    // idClicked comes from clicks and not from setChecked, so checking a button in muestra doesn't
    // store anything.
    connect(m_opcionesEntidad, &QButtonGroup::idClicked, this, &PanelRangoFiltro::guardaEntidad);
    // Finishing an edit in either bound stores the range choice, id 2, and finishing the list
    // below stores id 3.
    connect(m_inicial, &QLineEdit::editingFinished, this, [this] { guardaEntidad(2); });
    connect(m_final, &QLineEdit::editingFinished, this, [this] { guardaEntidad(2); });
    connect(m_listaEntidad, &QLineEdit::editingFinished, this, [this] { guardaEntidad(3); });
    connect(m_buscaInicial, &QToolButton::clicked, this, [this] { buscaLlave(m_inicial, false); });
    connect(m_buscaFinal, &QToolButton::clicked, this, [this] { buscaLlave(m_final, false); });
    connect(m_buscaLista, &QToolButton::clicked, this, [this] { buscaLlave(m_listaEntidad, true); });

    // List of values.
    m_rangoLista = new QGroupBox(this);
    m_rangoLista->setObjectName(QStringLiteral("GBRangoLista"));
    m_opcionesLista = new QButtonGroup(this);
    m_valores = new QListWidget(m_rangoLista);
    m_valores->setObjectName(QStringLiteral("CLBSeleccionValores"));
    auto *lista = new QGridLayout(m_rangoLista);
    lista->addWidget(prfRadio("&Todos", "RBTodosLista", m_opcionesLista, 0, m_rangoLista), 0, 0);
    lista->addWidget(prfRadio("A&ctivo", "RBActivoLista", m_opcionesLista, 1, m_rangoLista), 1, 0);
    // The id jumps from 1 to 3 because this box offers no range; 3 keeps the meaning of a list, as
    // in the entity box.
    lista->addWidget(prfRadio("S&elección", "RBSeleccionLista", m_opcionesLista, 3, m_rangoLista), 2, 0);
    lista->addWidget(m_valores, 0, 1, 4, 1);
    connect(m_opcionesLista, &QButtonGroup::idClicked, this, &PanelRangoFiltro::guardaLista);
    // itemChanged also fires while the list is being filled, and guardaChecks relies on m_cargando
    // to tell that from a tick by the user.
    connect(m_valores, &QListWidget::itemChanged, this, [this](QListWidgetItem *) { guardaChecks(); });

    // Dates.
    m_campoFecha = new QGroupBox(this);
    m_campoFecha->setObjectName(QStringLiteral("GBCampoFecha"));
    m_fechaInicial = new VelaFecha(m_campoFecha);
    m_fechaInicial->setObjectName(QStringLiteral("EFechaInicial"));
    m_fechaFinal = new VelaFecha(m_campoFecha);
    m_fechaFinal->setObjectName(QStringLiteral("EFechaFinal"));
    auto *fechas = new QGridLayout(m_campoFecha);
    fechas->addWidget(new QLabel(QStringLiteral("Inicial:"), m_campoFecha), 0, 0);
    fechas->addWidget(m_fechaInicial, 0, 1);
    fechas->addWidget(new QLabel(QStringLiteral("Final:"), m_campoFecha), 1, 0);
    fechas->addWidget(m_fechaFinal, 1, 1);
    fechas->setColumnStretch(2, 1);
    for (VelaFecha *fecha : {m_fechaInicial, m_fechaFinal}) {
        connect(fecha, &VelaFecha::valueChanged, this, [this](DateTime) {
            if (!m_cargando && m_item != nullptr) {
                // Both dates are stored whichever of them changed. Editing just the final date
                // therefore also fixes the initial one shown, even if that was the default.
                m_item->fechaInicial = m_fechaInicial->value();
                m_item->fechaFinal = m_fechaFinal->value();
                // The texts go along with the dates because muestra fills the pickers from
                // rangoInicial and rangoFinal, while toSQL reads fechaInicial and fechaFinal.
                m_item->rangoInicial =
                    m_fechaInicial->value().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
                m_item->rangoFinal = m_fechaFinal->value().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
                cambio();
            }
        });
    }

    // Yes/no.
    m_booleano = new QGroupBox(this);
    m_booleano->setObjectName(QStringLiteral("RGBooleano"));
    m_opcionesBool = new QButtonGroup(this);
    auto *booleano = new QVBoxLayout(m_booleano);
    booleano->addWidget(prfRadio("Sí", "RBSi", m_opcionesBool, 0, m_booleano));
    booleano->addWidget(prfRadio("No", "RBNo", m_opcionesBool, 1, m_booleano));
    booleano->addWidget(prfRadio("Todos", "RBAmbos", m_opcionesBool, 2, m_booleano));
    connect(m_opcionesBool, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_cargando && m_item != nullptr) {
            // The ids of the three buttons are the positions that toSQL reads: 0 yes, 1 no, 2
            // both.
            m_item->posicion = id;
            cambio();
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox *p : {m_abierto, m_rangoEntidad, m_rangoLista, m_campoFecha, m_booleano}) {
        layout->addWidget(p);
    }
    // The stretch takes the free height, so the visible box stays at the top.
    layout->addStretch(1);
    // No box shows until muestra receives an item.
    ocultaPaneles();
}

PanelRangoFiltro::~PanelRangoFiltro() = default;

DateTime PanelRangoFiltro::fechaInicialDefault() const
{
    // The owner can set the default day through fechaDefault; without it, today is used.
    return fechaDefault ? fechaDefault() : DateTime::fromQDate(QDate::currentDate());
}

void PanelRangoFiltro::cambio()
{
    if (alCambiar) {
        alCambiar();
    }
}

QGroupBox *PanelRangoFiltro::panel(TipoRango tipo) const
{
    switch (tipo) {
    case TipoRango::rNinguno:
        return m_abierto;
    case TipoRango::rRangoEntidad:
        return m_rangoEntidad;
    case TipoRango::rRangoListas:
        return m_rangoLista;
    case TipoRango::rFechas:
        return m_campoFecha;
    case TipoRango::rBool:
        return m_booleano;
    }
    // A value outside the enum ends up in the free condition, so muestra gets a box in any case.
    return m_abierto;
}

void PanelRangoFiltro::ocultaPaneles()
{
    for (QGroupBox *p : {m_abierto, m_rangoEntidad, m_rangoLista, m_campoFecha, m_booleano}) {
        p->hide();
    }
}

// Makes item the one being edited and loads its box; null leaves the panel empty and the handlers
// idle. guardaEntidad calls it again for the same item to bring the enabled controls in line with
// a new choice.
void PanelRangoFiltro::muestra(FiltroOpciones *item)
{
    m_item = item;
    ocultaPaneles();
    if (item == nullptr) {
        return;
    }
    // Filling the controls fires the same signals as an edit by the user. With the flag set, the
    // handlers return at once, so loading neither writes into the item nor reports a change.
    m_cargando = true;
    QGroupBox *p = panel(item->tipoRango);
    p->setTitle(item->titulo);
    p->show();
    // The active-value button makes sense just for a field that has a kind of active value, so
    // both boxes that offer it disable it otherwise.
    const bool conActivo = item->valorActivo != RDDValorActivo::vaSinValor;
    switch (item->tipoRango) {
    case TipoRango::rNinguno:
        m_abiertoFiltro->setPlainText(item->rangoInicial);
        m_abiertoFiltro->setFocus(Qt::OtherFocusReason);
        break;
    case TipoRango::rRangoEntidad: {
        m_inicial->setText(item->rangoInicial);
        m_final->setText(item->rangoFinal);
        m_listaEntidad->setText(item->lista);
        const int eleccion = int(item->tipoRangoActivo);
        // The lookup needs a button with this id. That holds for values from 0 to 3, the range
        // that asignaDiccionCampo enforces.
        m_opcionesEntidad->button(eleccion)->setChecked(true);
        m_opcionesEntidad->button(1)->setEnabled(conActivo);
        const bool rango = eleccion == 2;
        const bool lista = eleccion == 3;
        for (QWidget *w : std::initializer_list<QWidget *>{m_inicial, m_final, m_inicialLbl, m_finalLbl}) {
            w->setEnabled(rango);
        }
        // A search needs the entity to search in, and numero is negative when the field has none.
        m_buscaInicial->setEnabled(rango && item->numero >= 0);
        m_buscaFinal->setEnabled(rango && item->numero >= 0);
        m_listaEntidad->setEnabled(lista);
        m_buscaLista->setEnabled(lista && item->numero >= 0);
        break;
    }
    case TipoRango::rRangoListas: {
        m_valores->clear();
        QStringList textos;
        llenaListaFija(ListasFijas(item->numero), textos);
        // The codes of a fixed list follow one another from its first code, so text i has code
        // primero + i. With a first code of 1, the third text has code 3.
        const int primero = primerCodigoLista(ListasFijas(item->numero));
        // The codes are compared as text, so lista has to hold them plain and without blanks, the
        // way guardaChecks writes them: "1,3" ticks codes 1 and 3.
        const QStringList marcados = item->lista.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < textos.size(); ++i) {
            auto *valor = new QListWidgetItem(textos.at(i), m_valores);
            valor->setFlags(valor->flags() | Qt::ItemIsUserCheckable);
            // The code travels with the row, so guardaChecks can read it back without knowing
            // where the list starts.
            valor->setData(Qt::UserRole, primero + i);
            valor->setCheckState(marcados.contains(QString::number(primero + i)) ? Qt::Checked
                                                                                 : Qt::Unchecked);
        }
        // The values are those of the button ids, not a position in the box; whatever isn't the
        // active value or everything shows as a selection.
        const int eleccion = item->tipoRangoActivo == TipoRangoActivo::raActivo  ? 1
                             : item->tipoRangoActivo == TipoRangoActivo::raTodos ? 0
                                                                                 : 3;
        m_opcionesLista->button(eleccion)->setChecked(true);
        m_opcionesLista->button(1)->setEnabled(conActivo);
        m_valores->setEnabled(eleccion == 3);
        break;
    }
    case TipoRango::rFechas: {
        FiltroOpciones *editable = item;
        const QString defecto = fechaInicialDefault().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Blank bounds get the default day written into the item itself, without a call to cambio.
        // As the handlers are muted, fechaInicial and fechaFinal keep what they had; when both are
        // empty, toSQL puts its own default in.
        if (editable != nullptr && editable->rangoInicial.trimmed().isEmpty()) {
            editable->rangoInicial = defecto;
        }
        if (editable != nullptr && editable->rangoFinal.trimmed().isEmpty()) {
            editable->rangoFinal = defecto;
        }
        m_fechaInicial->setValue(
            DateTime::fromQDate(QDate::fromString(item->rangoInicial, QStringLiteral("dd/MM/yyyy"))));
        m_fechaFinal->setValue(
            DateTime::fromQDate(QDate::fromString(item->rangoFinal, QStringLiteral("dd/MM/yyyy"))));
        break;
    }
    case TipoRango::rBool:
        if (QAbstractButton *b = m_opcionesBool->button(std::clamp(item->posicion, 0, 2))) {
            b->setChecked(true);
        }
        break;
    }
    // Reached from each branch, since they leave the switch with break. A return added above would
    // leave the flag set and the panel deaf to edits.
    m_cargando = false;
}

// Stores the choice together with the three texts, whichever control called it. Texts that the new
// choice doesn't use are kept, so going from range to all and back finds the same bounds.
void PanelRangoFiltro::guardaEntidad(int eleccion)
{
    FiltroOpciones *item = m_item;
    if (m_cargando || item == nullptr) {
        return;
    }
    const auto nueva = TipoRangoActivo(eleccion);
    // editingFinished also comes when a field merely loses the focus. Leaving here when nothing
    // differs avoids reporting a change that didn't happen and reloading the box for it.
    if (item->tipoRangoActivo == nueva && item->rangoInicial == m_inicial->text() &&
        item->rangoFinal == m_final->text() && item->lista == m_listaEntidad->text()) {
        return;
    }
    item->tipoRangoActivo = nueva;
    item->rangoInicial = m_inicial->text();
    item->rangoFinal = m_final->text();
    item->lista = m_listaEntidad->text();
    cambio();
    // Loading the item again enables what belongs to the new choice: after a click on the range
    // button, both bounds become editable and the list doesn't.
    muestra(item);
}

// Turns the button id into the range choice. The ticks and lista stay as they are, so choosing
// everything and then the selection again brings back the same values; toSQL ignores lista
// meanwhile.
void PanelRangoFiltro::guardaLista(int eleccion)
{
    FiltroOpciones *item = m_item;
    if (m_cargando || item == nullptr) {
        return;
    }
    item->tipoRangoActivo = eleccion == 1   ? TipoRangoActivo::raActivo
                            : eleccion == 0 ? TipoRangoActivo::raTodos
                                            : TipoRangoActivo::raLista;
    // This is the one control that depends on the choice, so the box needs no reload.
    m_valores->setEnabled(eleccion == 3);
    cambio();
}

void PanelRangoFiltro::guardaChecks()
{
    FiltroOpciones *item = m_item;
    if (m_cargando || item == nullptr) {
        return;
    }
    // The list is rebuilt from the ticks each time, in the order shown and not in the order of
    // ticking: ticking code 3 and then code 1 gives "1,3". With no ticks lista is empty, and toSQL
    // makes no condition from it.
    QStringList codigos;
    for (int i = 0; i < m_valores->count(); ++i) {
        if (m_valores->item(i)->checkState() == Qt::Checked) {
            codigos.append(QString::number(m_valores->item(i)->data(Qt::UserRole).toInt()));
        }
    }
    item->lista = codigos.join(QLatin1Char(','));
    cambio();
}

// Lets the user look a key up in the dialog that the owner supplies, puts it into the edit and
// stores it through guardaEntidad. Without an item or a dialog, or when the dialog returns false,
// nothing changes.
void PanelRangoFiltro::buscaLlave(QLineEdit *edit, bool lista)
{
    FiltroOpciones *item = m_item;
    if (item == nullptr || !buscaDialogo) {
        return;
    }
    // A single bound offers its present text as the starting key. A list starts blank, since its
    // text may hold several keys at once.
    QString llave = lista ? QString() : edit->text();
    if (!buscaDialogo(item->numero, llave)) {
        return;
    }
    if (lista) {
        // A found key is added at the end: "3" and a find of 7 give "3,7". A key that is already
        // there is added again.
        edit->setText(edit->text().isEmpty() ? llave : edit->text() + QLatin1Char(',') + llave);
        // setText doesn't fire editingFinished, so the new text has to be stored by this call; the
        // same holds for the bounds below.
        guardaEntidad(3);
    } else {
        edit->setText(llave);
        guardaEntidad(2);
    }
}

} // namespace cardo
