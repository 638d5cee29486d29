/*
 * Keeps the property controls and one listing field in step in both directions. muestra copies the
 * field into the controls; the controls' edit signals lead to guarda, which copies them back into
 * the field and then reports the change. m_cargando separates the two directions: while it is set,
 * signals raised by filling the controls write nothing. The operation combo exists only when asked
 * for at construction, so its uses are guarded by a null test, and its entries are refilled
 * whenever the data type changes.
 */
#include "reportes/widgets/panel_campo_listado.h"

#include "foundation/listas_fijas.h"
#include "reportes/formatea_valor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <utility>
#include <vector>

namespace cardo {

namespace {

using Op = TipoOperacionCampo;

// The total operations a field of the type offers, in the combo's order, with their entries.
std::vector<std::pair<Op, const char *>> operacionesDeTipo(TipoGlobal tipo)
{
    const std::pair<Op, const char *> ninguno{Op::ocNinguno, "< Ninguno >"};
    const std::pair<Op, const char *> cuantos{Op::ocCuantos, "Cuantos"};
    const std::pair<Op, const char *> suma{Op::ocSuma, "Suma"};
    const std::pair<Op, const char *> promedio{Op::ocPromedio, "Promedio"};
    const std::pair<Op, const char *> minimo{Op::ocMin, "Valor Mínimo"};
    const std::pair<Op, const char *> maximo{Op::ocMax, "Valor Máximo"};
    const std::pair<Op, const char *> sobreTotales{Op::ocSobreTotales, "Sobre Totales"};
    const std::pair<Op, const char *> repite{Op::ocRepite, "Repite"};
    const std::pair<Op, const char *> automatico{Op::ocAutomatico, "Automático"};
    // The position of an operation depends on the type: entry 2 is Suma for a number but Promedio
    // for a date. Code that reads or selects an operation must therefore go through the item data,
    // not the index.
    switch (tipo) {
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgNumero:
    case TipoGlobal::tgAutomatico:
        return {ninguno, cuantos, suma, promedio, minimo, maximo, sobreTotales, repite, automatico};
    case TipoGlobal::tgFecha:
        return {ninguno, cuantos, promedio, minimo, maximo, repite, automatico};
    default:
        return {ninguno, cuantos, repite, automatico};
    }
}

} // namespace

PanelCampoListado::PanelCampoListado(bool conOperacion, QWidget *parent)
    : QGroupBox(QStringLiteral("Propiedades del Campo"), parent)
{
    setObjectName(QStringLiteral("GBPropiedadesCampo"));
    m_titulo = new QLineEdit(this);
    m_titulo->setObjectName(QStringLiteral("ETituloCampo"));
    m_titulo->setMaxLength(30);
    m_formula = new QPlainTextEdit(this);
    m_formula->setObjectName(QStringLiteral("EFormulaCampo"));
    m_formula->setMaximumHeight(60);
    m_mascara = new QComboBox(this);
    m_mascara->setObjectName(QStringLiteral("CBMascaraCampo"));
    m_mascara->setEditable(true);
    m_ancho = new QLineEdit(this);
    m_ancho->setObjectName(QStringLiteral("EAnchoCampo"));
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("CBTipoCampo"));
    QStringList textos;
    llenaListaFija(ListasFijas::lfTipoGlobalAuto, textos);
    m_tipo->addItems(textos);
    auto *forma = new QFormLayout(this);
    forma->addRow(QString::fromUtf8("Título:"), m_titulo);
    forma->addRow(QString::fromUtf8("Fórmula:"), m_formula);
    forma->addRow(QString::fromUtf8("Máscara:"), m_mascara);
    forma->addRow(QStringLiteral("Ancho ( # Letras):"), m_ancho);
    forma->addRow(QStringLiteral("Tipo de Dato:"), m_tipo);
    if (conOperacion) {
        m_operacion = new QComboBox(this);
        m_operacion->setObjectName(QStringLiteral("CBOperacion"));
        llenaOperaciones(TipoGlobal::tgAutomatico);
        forma->addRow(QStringLiteral("Totalizar:"), m_operacion);
        connect(m_operacion, &QComboBox::currentIndexChanged, this, [this](int) { guarda(); });
    }
    connect(m_titulo, &QLineEdit::editingFinished, this, &PanelCampoListado::guarda);
    connect(m_ancho, &QLineEdit::editingFinished, this, &PanelCampoListado::guarda);
    connect(m_formula, &QPlainTextEdit::textChanged, this, &PanelCampoListado::guarda);
    connect(m_mascara, &QComboBox::currentTextChanged, this, [this](const QString &) { guarda(); });
    // A type change is stored in two passes. The first guarda saves the new type and mask with the
    // operation still shown; then the operation list is rebuilt and the second guarda saves what
    // it fell back to. A number field with Suma turned into a date ends as ocAutomatico, and
    // alCambiar runs twice.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (m_cargando) {
            return;
        }
        m_cargando = true;
        // Without the guard, clearing and refilling the mask would send currentTextChanged for
        // passing values and store them in the field.
        m_mascara->clear();
        m_mascara->addItems(llenaListaMascaras(TipoGlobal(indice)));
        m_mascara->setCurrentText(getMascaraDefault(TipoGlobal(indice)));
        m_cargando = false;
        guarda();
        if (m_operacion != nullptr && m_item != nullptr) {
            // The operations of the new type; one it does not offer becomes automatic.
            m_cargando = true;
            const TipoGlobal tipo = TipoGlobal(std::max(0, indice));
            llenaOperaciones(tipo);
            seleccionaOperacion(tipo == TipoGlobal::tgAutomatico ? TipoOperacionCampo::ocAutomatico
                                                                 : m_item->operacion);
            m_cargando = false;
            guarda();
        }
    });
    muestra(nullptr, title(), false);
}

PanelCampoListado::~PanelCampoListado() = default;

void PanelCampoListado::muestra(CampoListado *item, const QString &caption, bool editable)
{
    // Set before any control is touched: m_item already points to the new field, so an early
    // textChanged would make guarda overwrite it with texts of the field shown before.
    m_cargando = true;
    m_item = item;
    setTitle(caption);
    const CampoListado vacio;
    const CampoListado &c = item != nullptr ? *item : vacio;
    m_titulo->setText(item != nullptr ? c.titulo : QString());
    m_formula->setPlainText(item != nullptr ? c.formula : QString());
    m_mascara->clear();
    m_mascara->addItems(llenaListaMascaras(c.tipoCampo));
    m_mascara->setCurrentText(item != nullptr ? c.mascara : QString());
    m_ancho->setText(QString::number(item != nullptr ? c.ancho : 0));
    // The type handler returns early here, so the field keeps its stored mask instead of getting
    // the type's default.
    m_tipo->setCurrentIndex(item != nullptr ? int(c.tipoCampo) : 0);
    if (m_operacion != nullptr) {
        llenaOperaciones(c.tipoCampo);
        seleccionaOperacion(item != nullptr ? c.operacion : TipoOperacionCampo::ocNinguno);
    }
    // calculado decides what opens: -2 nothing, -1 everything including formula and type, any
    // other value everything but those two.
    const bool propiedades = item != nullptr && editable && c.calculado != -2;
    const bool formula = propiedades && c.calculado == -1;
    for (QWidget *w : std::initializer_list<QWidget *>{m_titulo, m_mascara, m_ancho}) {
        w->setEnabled(propiedades);
    }
    if (m_operacion != nullptr) {
        m_operacion->setEnabled(propiedades);
    }
    m_formula->setEnabled(formula);
    m_tipo->setEnabled(formula);
    // A field shown read-only is left as it was, even if the combo had to fall back to another
    // entry. The adjustment is silent: alCambiar does not run.
    if (m_operacion != nullptr && propiedades && m_operacion->currentIndex() >= 0) {
        // What the combo shows is what the field keeps.
        item->operacion = TipoOperacionCampo(m_operacion->currentData().toInt());
    }
    m_cargando = false;
}

void PanelCampoListado::guarda()
{
    if (m_cargando || m_item == nullptr || m_item->calculado == -2) {
        return;
    }
    CampoListado &c = *m_item;
    // A blank title is stored as the placeholder text while the edit box itself stays blank.
    c.titulo = m_titulo->text().trimmed().isEmpty() ? QStringLiteral("< TITULO VACIO >") : m_titulo->text();
    if (c.calculado == -1) {
        c.formula = m_formula->toPlainText();
        c.tipoCampo = TipoGlobal(std::max(0, m_tipo->currentIndex()));
    }
    c.mascara = m_mascara->currentText();
    bool ok = false;
    const int ancho = m_ancho->text().trimmed().toInt(&ok);
    // Text that is not a whole number gives 0: "12" gives 12, "12a" and an empty box give 0.
    c.ancho = ok ? ancho : 0;
    if (m_operacion != nullptr) {
        c.operacion = m_operacion->currentIndex() < 0
                          ? TipoOperacionCampo::ocNinguno
                          : TipoOperacionCampo(m_operacion->currentData().toInt());
    }
    if (alCambiar) {
        alCambiar();
    }
}

void PanelCampoListado::llenaOperaciones(TipoGlobal tipo)
{
    const QSignalBlocker bloqueo(m_operacion);
    m_operacion->clear();
    for (const auto &[operacion, texto] : operacionesDeTipo(tipo)) {
        m_operacion->addItem(QString::fromUtf8(texto), int(operacion));
    }
}

void PanelCampoListado::seleccionaOperacion(TipoOperacionCampo operacion)
{
    // Signals are blocked during the selection, so the field is not changed here; callers store
    // the result themselves. Index 0 is the Ninguno entry in each of the lists and serves values
    // outside the range.
    const int valor = int(operacion);
    int indice = 0;
    if (valor >= 0 && valor <= int(TipoOperacionCampo::ocRepite)) {
        indice = m_operacion->findData(valor);
        if (indice < 0) {
            indice = m_operacion->findData(int(TipoOperacionCampo::ocAutomatico));
        }
    }
    const QSignalBlocker bloqueo(m_operacion);
    m_operacion->setCurrentIndex(indice);
}

} // namespace cardo
