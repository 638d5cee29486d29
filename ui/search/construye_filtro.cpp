#include "ui/search/construye_filtro.h"

#include "foundation/listas_fijas.h"
#include "ui/core/vela_fecha.h"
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

static QRadioButton *cfiRadio(const char *texto, const char *nombre, QButtonGroup *grupo, int id,
                              QWidget *parent)
{
    auto *radio = new QRadioButton(QString::fromUtf8(texto), parent);
    radio->setObjectName(QString::fromLatin1(nombre));
    grupo->addButton(radio, id);
    return radio;
}

static QToolButton *cfiBotonBusca(const char *nombre, QWidget *parent)
{
    auto *boton = new QToolButton(parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return boton;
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
    m_smartList->setListas(m_lbFiltro, m_lbFiltro);
    m_smartList->setControl(m_lbFiltro);
    subir->setSmartLists(m_smartList);
    bajar->setSmartLists(m_smartList);
    m_smartList->alSeleccionar = [this](QVariant &objeto, const QString &) {
        const auto it = objeto.isValid() ? m_items.find(objeto.toInt()) : m_items.end();
        muestraItem(it == m_items.end() ? nullptr : &it->second);
    };
    connect(m_lbFiltro, &QListWidget::currentRowChanged, this, [this](int) { m_smartList->refrescar(); });

    // Free condition.
    m_abierto = new QGroupBox(areaCliente());
    m_abierto->setObjectName(QStringLiteral("GBAbierto"));
    m_abiertoFiltro = new QPlainTextEdit(m_abierto);
    m_abiertoFiltro->setObjectName(QStringLiteral("EAbiertoFiltro"));
    auto *abierto = new QVBoxLayout(m_abierto);
    abierto->addWidget(new QLabel(QStringLiteral("Filtro:"), m_abierto));
    abierto->addWidget(m_abiertoFiltro);
    connect(m_abiertoFiltro, &QPlainTextEdit::textChanged, this, [this] {
        if (m_abiertoFiltro->toPlainText().size() > 255) {
            m_abiertoFiltro->setPlainText(m_abiertoFiltro->toPlainText().left(255));
            m_abiertoFiltro->moveCursor(QTextCursor::End);
        }
        if (!m_cargando && seleccionado() != nullptr) {
            seleccionado()->rangoInicial = m_abiertoFiltro->toPlainText();
        }
    });

    // Entity range.
    m_rangoEntidad = new QGroupBox(areaCliente());
    m_rangoEntidad->setObjectName(QStringLiteral("GBRangoEntidad"));
    m_opcionesEntidad = new QButtonGroup(this);
    auto *entidad = new QGridLayout(m_rangoEntidad);
    entidad->addWidget(cfiRadio("&Todos", "RBTodosEntidad", m_opcionesEntidad, 0, m_rangoEntidad), 0, 0);
    entidad->addWidget(cfiRadio("A&ctivo", "RBActivoEntidad", m_opcionesEntidad, 1, m_rangoEntidad), 1, 0);
    entidad->addWidget(cfiRadio("&Rango", "RBRangoEntidad", m_opcionesEntidad, 2, m_rangoEntidad), 2, 0);
    entidad->addWidget(cfiRadio("&Lista", "RBListaEntidad", m_opcionesEntidad, 3, m_rangoEntidad), 4, 0);
    m_inicialLbl = new QLabel(QStringLiteral("Inicial:"), m_rangoEntidad);
    m_finalLbl = new QLabel(QStringLiteral("Final:"), m_rangoEntidad);
    m_inicial = new QLineEdit(m_rangoEntidad);
    m_inicial->setObjectName(QStringLiteral("EInicialRangoEntidad"));
    m_final = new QLineEdit(m_rangoEntidad);
    m_final->setObjectName(QStringLiteral("EFinalRangoEntidad"));
    m_listaEntidad = new QLineEdit(m_rangoEntidad);
    m_listaEntidad->setObjectName(QStringLiteral("EListaRangoEntidad"));
    m_buscaInicial = cfiBotonBusca("BInicialRangoEntidad", m_rangoEntidad);
    m_buscaFinal = cfiBotonBusca("BFinalRangoEntidad", m_rangoEntidad);
    m_buscaLista = cfiBotonBusca("BListaRangoEntidad", m_rangoEntidad);
    entidad->addWidget(m_inicialLbl, 2, 1);
    entidad->addWidget(m_inicial, 2, 2);
    entidad->addWidget(m_buscaInicial, 2, 3);
    entidad->addWidget(m_finalLbl, 3, 1);
    entidad->addWidget(m_final, 3, 2);
    entidad->addWidget(m_buscaFinal, 3, 3);
    entidad->addWidget(m_listaEntidad, 4, 1, 1, 2);
    entidad->addWidget(m_buscaLista, 4, 3);
    connect(m_opcionesEntidad, &QButtonGroup::idClicked, this, &ConstruyeFiltro::guardaEntidad);
    connect(m_inicial, &QLineEdit::editingFinished, this, [this] { guardaEntidad(2); });
    connect(m_final, &QLineEdit::editingFinished, this, [this] { guardaEntidad(2); });
    connect(m_listaEntidad, &QLineEdit::editingFinished, this, [this] { guardaEntidad(3); });
    connect(m_buscaInicial, &QToolButton::clicked, this, [this] { buscaLlave(m_inicial, false); });
    connect(m_buscaFinal, &QToolButton::clicked, this, [this] { buscaLlave(m_final, false); });
    connect(m_buscaLista, &QToolButton::clicked, this, [this] { buscaLlave(m_listaEntidad, true); });

    // List of values.
    m_rangoLista = new QGroupBox(areaCliente());
    m_rangoLista->setObjectName(QStringLiteral("GBRangoLista"));
    m_opcionesLista = new QButtonGroup(this);
    m_valores = new QListWidget(m_rangoLista);
    m_valores->setObjectName(QStringLiteral("CLBSeleccionValores"));
    auto *lista = new QGridLayout(m_rangoLista);
    lista->addWidget(cfiRadio("&Todos", "RBTodosLista", m_opcionesLista, 0, m_rangoLista), 0, 0);
    lista->addWidget(cfiRadio("A&ctivo", "RBActivoLista", m_opcionesLista, 1, m_rangoLista), 1, 0);
    lista->addWidget(cfiRadio("S&elección", "RBSeleccionLista", m_opcionesLista, 3, m_rangoLista), 2, 0);
    lista->addWidget(m_valores, 0, 1, 4, 1);
    connect(m_opcionesLista, &QButtonGroup::idClicked, this, &ConstruyeFiltro::guardaLista);
    connect(m_valores, &QListWidget::itemChanged, this, [this](QListWidgetItem *) { guardaChecks(); });

    // Dates.
    m_campoFecha = new QGroupBox(areaCliente());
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
            if (!m_cargando && seleccionado() != nullptr) {
                seleccionado()->fechaInicial = m_fechaInicial->value();
                seleccionado()->fechaFinal = m_fechaFinal->value();
                seleccionado()->rangoInicial =
                    m_fechaInicial->value().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
                seleccionado()->rangoFinal =
                    m_fechaFinal->value().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
            }
        });
    }

    // Yes/no.
    m_booleano = new QGroupBox(areaCliente());
    m_booleano->setObjectName(QStringLiteral("RGBooleano"));
    m_opcionesBool = new QButtonGroup(this);
    auto *booleano = new QVBoxLayout(m_booleano);
    booleano->addWidget(cfiRadio("Sí", "RBSi", m_opcionesBool, 0, m_booleano));
    booleano->addWidget(cfiRadio("No", "RBNo", m_opcionesBool, 1, m_booleano));
    booleano->addWidget(cfiRadio("Todos", "RBAmbos", m_opcionesBool, 2, m_booleano));
    connect(m_opcionesBool, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_cargando && seleccionado() != nullptr) {
            seleccionado()->posicion = id;
        }
    });

    auto *editores = new QVBoxLayout;
    for (QGroupBox *p : {m_abierto, m_rangoEntidad, m_rangoLista, m_campoFecha, m_booleano}) {
        editores->addWidget(p);
    }
    editores->addStretch(1);
    auto *layout = new QHBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(grupoFiltro, 1);
    layout->addLayout(editores, 1);
    resize(720, 380);

    connect(m_agrega, &QPushButton::clicked, this, &ConstruyeFiltro::agregaFiltro);
    connect(m_borra, &QPushButton::clicked, this, &ConstruyeFiltro::borraFiltro);
}

ConstruyeFiltro::~ConstruyeFiltro() = default;

QGroupBox *ConstruyeFiltro::panel(TipoRango tipo) const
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
    return m_abierto;
}

void ConstruyeFiltro::ocultaPaneles()
{
    for (QGroupBox *p : {m_abierto, m_rangoEntidad, m_rangoLista, m_campoFecha, m_booleano}) {
        p->hide();
    }
}

QString ConstruyeFiltro::filtro() const
{
    QString texto;
    const auto valorActivo = cfiFuentes().valorActivo;
    const DateTime fecha = cfiFechaDefault();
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
    return texto.mid(4);
}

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
    for (int i = 0; i < m_lbFiltro->count(); ++i) {
        if (m_lbFiltro->item(i)->text() == campo.titulo) {
            return false;
        }
    }
    FiltroOpciones item;
    item.asignaDiccionCampo(campo);
    switch (item.tipoRango) {
    case TipoRango::rNinguno:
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
    const int id = m_siguienteId++;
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
    QListWidgetItem *item = m_lbFiltro->takeItem(fila);
    m_items.erase(VelaSmartListBox::objeto(item).toInt());
    delete item;
    if (m_lbFiltro->count() == 0) {
        m_borra->setEnabled(false);
        m_agrega->setFocus(Qt::OtherFocusReason);
        ocultaPaneles();
        m_formula->clear();
        return;
    }
    m_smartList->selectEscogido(std::min(fila, m_lbFiltro->count() - 1));
    m_lbFiltro->setFocus(Qt::OtherFocusReason);
}

void ConstruyeFiltro::muestraItem(const FiltroOpciones *item)
{
    ocultaPaneles();
    if (item == nullptr) {
        return;
    }
    m_cargando = true;
    QGroupBox *p = panel(item->tipoRango);
    p->setTitle(item->titulo);
    p->show();
    m_formula->setText(item->formula);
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
        m_opcionesEntidad->button(eleccion)->setChecked(true);
        m_opcionesEntidad->button(1)->setEnabled(conActivo);
        const bool rango = eleccion == 2;
        const bool lista = eleccion == 3;
        for (QWidget *w : std::initializer_list<QWidget *>{m_inicial, m_final, m_inicialLbl, m_finalLbl}) {
            w->setEnabled(rango);
        }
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
        const int primero = primerCodigoLista(ListasFijas(item->numero));
        const QStringList marcados = item->lista.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < textos.size(); ++i) {
            auto *valor = new QListWidgetItem(textos.at(i), m_valores);
            valor->setFlags(valor->flags() | Qt::ItemIsUserCheckable);
            valor->setData(Qt::UserRole, primero + i);
            valor->setCheckState(marcados.contains(QString::number(primero + i)) ? Qt::Checked
                                                                                 : Qt::Unchecked);
        }
        const int eleccion = item->tipoRangoActivo == TipoRangoActivo::raActivo  ? 1
                             : item->tipoRangoActivo == TipoRangoActivo::raTodos ? 0
                                                                                 : 3;
        m_opcionesLista->button(eleccion)->setChecked(true);
        m_opcionesLista->button(1)->setEnabled(conActivo);
        m_valores->setEnabled(eleccion == 3);
        break;
    }
    case TipoRango::rFechas: {
        FiltroOpciones *editable = seleccionado();
        const QString defecto = cfiFechaDefault().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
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
    m_cargando = false;
}

void ConstruyeFiltro::guardaEntidad(int eleccion)
{
    FiltroOpciones *item = seleccionado();
    if (m_cargando || item == nullptr) {
        return;
    }
    const auto nueva = TipoRangoActivo(eleccion);
    if (item->tipoRangoActivo == nueva && item->rangoInicial == m_inicial->text() &&
        item->rangoFinal == m_final->text() && item->lista == m_listaEntidad->text()) {
        return;
    }
    item->tipoRangoActivo = nueva;
    item->rangoInicial = m_inicial->text();
    item->rangoFinal = m_final->text();
    item->lista = m_listaEntidad->text();
    muestraItem(item);
}

void ConstruyeFiltro::guardaLista(int eleccion)
{
    FiltroOpciones *item = seleccionado();
    if (m_cargando || item == nullptr) {
        return;
    }
    item->tipoRangoActivo = eleccion == 1   ? TipoRangoActivo::raActivo
                            : eleccion == 0 ? TipoRangoActivo::raTodos
                                            : TipoRangoActivo::raLista;
    m_valores->setEnabled(eleccion == 3);
}

void ConstruyeFiltro::guardaChecks()
{
    FiltroOpciones *item = seleccionado();
    if (m_cargando || item == nullptr) {
        return;
    }
    QStringList codigos;
    for (int i = 0; i < m_valores->count(); ++i) {
        if (m_valores->item(i)->checkState() == Qt::Checked) {
            codigos.append(QString::number(m_valores->item(i)->data(Qt::UserRole).toInt()));
        }
    }
    item->lista = codigos.join(QLatin1Char(','));
}

void ConstruyeFiltro::buscaLlave(QLineEdit *edit, bool lista)
{
    FiltroOpciones *item = seleccionado();
    if (item == nullptr || !cfiFuentes().buscaDialogo) {
        return;
    }
    QString llave = lista ? QString() : edit->text();
    if (!cfiFuentes().buscaDialogo(item->numero, llave)) {
        return;
    }
    if (lista) {
        edit->setText(edit->text().isEmpty() ? llave : edit->text() + QLatin1Char(',') + llave);
        guardaEntidad(3);
    } else {
        edit->setText(llave);
        guardaEntidad(2);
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
    filtro = forma.filtro();
    return aceptado;
}

} // namespace cardo
