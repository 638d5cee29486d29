#include "reportes/widgets/prop_grupos.h"

#include "foundation/listas_fijas.h"
#include "reportes/formatea_valor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

    m_propiedades = new QGroupBox(QStringLiteral("Datos de los Campos"), areaCliente());
    m_propiedades->setObjectName(QStringLiteral("GBPropiedadesCampo"));
    m_titulo = new QLineEdit(m_propiedades);
    m_titulo->setObjectName(QStringLiteral("ETituloCampo"));
    m_titulo->setMaxLength(30);
    m_formula = new QPlainTextEdit(m_propiedades);
    m_formula->setObjectName(QStringLiteral("EFormulaCampo"));
    m_formula->setMaximumHeight(60);
    m_bFormula =
        pgBoton(QString::fromUtf8("Editor de Fórmulas"), "bFormulaCampo", QStyle::SP_FileIcon, m_propiedades);
    m_mascara = new QComboBox(m_propiedades);
    m_mascara->setObjectName(QStringLiteral("CBMascaraCampo"));
    m_mascara->setEditable(true);
    m_ancho = new QLineEdit(m_propiedades);
    m_ancho->setObjectName(QStringLiteral("EAnchoCampo"));
    m_tipo = new QComboBox(m_propiedades);
    m_tipo->setObjectName(QStringLiteral("CBTipoCampo"));
    QStringList tipos;
    llenaListaFija(ListasFijas::lfTipoGlobalAuto, tipos);
    m_tipo->addItems(tipos);
    auto *forma = new QFormLayout(m_propiedades);
    forma->addRow(QString::fromUtf8("Título:"), m_titulo);
    forma->addRow(QString::fromUtf8("Fórmula:"), m_formula);
    forma->addRow(QString(), m_bFormula);
    forma->addRow(QString::fromUtf8("Máscara:"), m_mascara);
    forma->addRow(QStringLiteral("Ancho ( # Letras):"), m_ancho);
    forma->addRow(QStringLiteral("Tipo de Dato:"), m_tipo);

    auto *layout = new QHBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(seleccionados, 1);
    layout->addWidget(m_propiedades, 1);
    resize(720, 400);

    connect(agrega, &QPushButton::clicked, this, &PropGrupos::agregaCampo);
    connect(formula, &QPushButton::clicked, this, &PropGrupos::agregaFormula);
    connect(renglon, &QPushButton::clicked, this, &PropGrupos::agregaRenglon);
    connect(m_borra, &QPushButton::clicked, this, &PropGrupos::borraCampo);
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
    connect(m_titulo, &QLineEdit::editingFinished, this, &PropGrupos::guarda);
    connect(m_ancho, &QLineEdit::editingFinished, this, &PropGrupos::guarda);
    connect(m_mascara, &QComboBox::currentTextChanged, this, [this](const QString &) { guarda(); });
    connect(m_formula, &QPlainTextEdit::textChanged, this, [this] { guarda(); });
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (m_cargando) {
            return;
        }
        m_cargando = true;
        m_mascara->clear();
        m_mascara->addItems(llenaListaMascaras(TipoGlobal(indice)));
        m_mascara->setCurrentText(getMascaraDefault(TipoGlobal(indice)));
        m_cargando = false;
        guarda();
    });
    connect(m_bFormula, &QPushButton::clicked, this, [this] {
        const int fila = m_lbCampos->currentRow();
        if (fila < 0 || !editaFormula) {
            return;
        }
        QString texto = m_formula->toPlainText();
        if (editaFormula(m_entidad, texto, m_parametros)) {
            m_lista[std::size_t(fila)].calculado = -1;
            m_formula->setPlainText(texto);
        }
        guarda();
        muestra(fila);
    });
}

PropGrupos::~PropGrupos() = default;

void PropGrupos::setLista(std::vector<CampoListado> lista)
{
    m_lista = std::move(lista);
    refresca(m_lista.empty() ? -1 : 0);
}

void PropGrupos::refresca(int fila)
{
    {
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
    refresca(m_lista.empty() ? -1 : 0);
}

void PropGrupos::muestra(int fila)
{
    m_cargando = true;
    const bool hay = fila >= 0 && fila < int(m_lista.size());
    const CampoListado vacio;
    const CampoListado &c = hay ? m_lista[std::size_t(fila)] : vacio;
    m_propiedades->setTitle(hay ? QStringLiteral("Propiedades del Campo:")
                                : QStringLiteral("Datos de los Campos"));
    m_titulo->setText(hay ? c.titulo : QString());
    m_formula->setPlainText(hay ? c.formula : QString());
    m_mascara->clear();
    m_mascara->addItems(llenaListaMascaras(c.tipoCampo));
    m_mascara->setCurrentText(hay ? c.mascara : QString());
    m_ancho->setText(QString::number(hay ? c.ancho : 0));
    m_tipo->setCurrentIndex(hay ? int(c.tipoCampo) : 0);
    const bool noRenglon = hay && c.calculado != -2;
    const bool esFormula = hay && c.calculado == -1;
    for (QWidget *w : std::initializer_list<QWidget *>{m_titulo, m_mascara, m_ancho, m_bFormula}) {
        w->setEnabled(noRenglon);
    }
    m_formula->setEnabled(esFormula);
    m_tipo->setEnabled(esFormula);
    m_borra->setEnabled(!m_lista.empty());
    m_cargando = false;
}

void PropGrupos::guarda()
{
    const int fila = m_lbCampos->currentRow();
    if (m_cargando || fila < 0 || fila >= int(m_lista.size())) {
        return;
    }
    CampoListado &c = m_lista[std::size_t(fila)];
    if (c.calculado == -2) {
        return;
    }
    c.titulo = m_titulo->text().trimmed().isEmpty() ? QStringLiteral("< TITULO VACIO >") : m_titulo->text();
    if (c.calculado == -1) {
        c.formula = m_formula->toPlainText();
        c.tipoCampo = TipoGlobal(std::max(0, m_tipo->currentIndex()));
    }
    bool ok = false;
    const int ancho = m_ancho->text().trimmed().toInt(&ok);
    c.ancho = ok ? ancho : 0;
    c.mascara = m_mascara->currentText();
    m_lbCampos->item(fila)->setText(c.titulo);
}

void PropGrupos::agregaCampo()
{
    if (!escogeCampo) {
        return;
    }
    const DiccionRecord campo = escogeCampo(m_entidad);
    if (campo.vacio()) {
        return;
    }
    CampoListado c;
    asignaDiccionCampo(campo, c);
    c.mascara = campo.mascara;
    c.ancho = campo.ancho;
    m_lista.push_back(c);
    refresca(int(m_lista.size()) - 1);
    m_titulo->setFocus(Qt::OtherFocusReason);
}

void PropGrupos::agregaFormula()
{
    CampoListado c;
    c.entidad = 101;
    c.titulo = QString::fromUtf8("Título");
    c.ancho = 10;
    c.tipoCampo = TipoGlobal::tgAutomatico;
    c.calculado = -1;
    m_lista.push_back(c);
    refresca(int(m_lista.size()) - 1);
    m_titulo->setFocus(Qt::OtherFocusReason);
    m_titulo->selectAll();
}

void PropGrupos::agregaRenglon()
{
    CampoListado c;
    inicializaRenglonNuevo(c);
    const int fila = m_lbCampos->currentRow();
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
