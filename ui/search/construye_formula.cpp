/*
 * Edits a formula in a memo and returns it to the caller. The free functions at the end go through
 * cfEdita, which fills a fresh ConstruyeFormula, runs it and copies the text out on OK. Inside,
 * the chooser buttons open dialogs fed from the shared static FuentesFormula, and what they return
 * goes through insertaTexto to the caret. Text has two forms: single newlines in the memo and CR
 * LF outside it, converted in setFormula on the way in and in probar and accept on the way out.
 * m_formula changes in setFormula and accept, so a cancelled dialog keeps the original.
 */
#include "ui/search/construye_formula.h"

#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/search/escoge_acumulado.h"
#include "ui/search/escoge_funcion.h"
#include "ui/search/escoge_global.h"
#include "ui/search/formula_textos.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

#include <optional>

namespace cardo {

static const char *const kCfCaption = "Constructor de Fórmulas";
static const int kCfTopicoAyuda = 66211;

static FuentesFormula &cfFuentes()
{
    static FuentesFormula fuentes;
    return fuentes;
}

void ConstruyeFormula::setFuentes(FuentesFormula fuentes)
{
    cfFuentes() = std::move(fuentes);
}

FuentesFormula &ConstruyeFormula::fuentes()
{
    return cfFuentes();
}

QPushButton *ConstruyeFormula::creaBoton(const char *nombre, const char *caption, const char *hint,
                                         QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(caption), parent);
    // boton() finds the button by this name, so the two must be spelled alike.
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    boton->setAutoDefault(false);
    return boton;
}

ConstruyeFormula::ConstruyeFormula(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("ConstruyeFormula_DevEx"));
    setWindowTitle(QString::fromUtf8(kCfCaption));
    m_memo = new QPlainTextEdit(areaCliente());
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setTabChangesFocus(true);
    // The filter sees keys before the memo consumes them; F1, Escape and the length limit in
    // eventFilter depend on it.
    m_memo->installEventFilter(this);

    auto *grupo = new QGroupBox(QStringLiteral(" Agregar "), areaCliente());
    auto *botones = new QVBoxLayout(grupo);
    QPushButton *campo = creaBoton("CampoBtn_DevEx", "    Ca&mpo", "Diccionario de datos", grupo);
    QPushButton *funcion = creaBoton("FuncionBtn_DevEx", "    &Función", "Funciones del sistema", grupo);
    QPushButton *global = creaBoton("GlobalBtn_DevEx", "&Globales", "Valores globales de empresa", grupo);
    QPushButton *param = creaBoton("ParamBtn_DevEx", "  &Parámetros", "Parámetros de nómina", grupo);
    QPushButton *concepto =
        creaBoton("ConceptoBtn_DevEx", "  C&onceptos", "Catálogo conceptos de nómina", grupo);
    QPushButton *acumulado = creaBoton("AcumuladoBtn_DevEx", "  &Acumulados", "Acumulados de nómina", grupo);
    for (QPushButton *b : {campo, funcion, global, param, concepto, acumulado}) {
        botones->addWidget(b);
    }
    botones->addStretch(1);

    QPushButton *test = creaBoton("TestBtn_DevEx", "  Pro&bar", "Probar Fórmula", panelBotones());
    m_okImg = new QLabel(panelBotones());
    m_okImg->setObjectName(QStringLiteral("OkImg"));
    m_okImg->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(20, 20));
    m_errorImg = new QLabel(panelBotones());
    m_errorImg->setObjectName(QStringLiteral("ErrorImg"));
    m_errorImg->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(20, 20));
    // The cast needs the base dialog's button panel to be laid out by a QHBoxLayout. Positions 0
    // to 2 put the test button and its marks ahead of what is already there.
    auto *panel = static_cast<QHBoxLayout *>(panelBotones()->layout());
    panel->insertWidget(0, test);
    panel->insertWidget(1, m_okImg);
    panel->insertWidget(2, m_errorImg);

    auto *layout = new QHBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_memo, 1);
    layout->addWidget(grupo);
    resize(620, 300);

    connect(campo, &QPushButton::clicked, this, [this] {
        if (cfFuentes().escogeCampo) {
            insertaTexto(cfFuentes().escogeCampo(m_entidad, m_relaciones));
        }
    });
    connect(funcion, &QPushButton::clicked, this, &ConstruyeFormula::escogeFuncion);
    connect(global, &QPushButton::clicked, this, &ConstruyeFormula::escogeGlobal);
    connect(param, &QPushButton::clicked, this, &ConstruyeFormula::escogeParametro);
    connect(concepto, &QPushButton::clicked, this, &ConstruyeFormula::escogeConcepto);
    connect(acumulado, &QPushButton::clicked, this, &ConstruyeFormula::escogeAcumulado);
    connect(test, &QPushButton::clicked, this, &ConstruyeFormula::probar);
    // A test result holds for the text that was tested, so an edit takes both marks away.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        m_okImg->hide();
        m_errorImg->hide();
    });
}

QPushButton *ConstruyeFormula::boton(const char *nombre) const
{
    return findChild<QPushButton *>(QString::fromLatin1(nombre));
}

void ConstruyeFormula::setFormula(const QString &formula)
{
    m_formula = formula;
    m_memo->clear();
    if (!formula.trimmed().isEmpty()) {
        // Each line break becomes one character, as the memo counts it: A, CR, LF, B is four
        // characters outside and three in the memo.
        m_memo->setPlainText(QString(formula).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void ConstruyeFormula::setTruncar(bool on)
{
    m_truncar = on;
    // Zero lifts the typing limit in eventFilter. Until this method is called a third mode holds:
    // typing is limited to 255, with no cut on acceptance.
    m_maximo = on ? kLongitudMaxima : 0;
}

void ConstruyeFormula::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_okImg->hide();
    m_errorImg->hide();
    const int entidad = m_entidad;
    boton("ParamBtn_DevEx")->setEnabled(entidad == 5 || entidad == 23 || entidad == 40 || entidad == 50);
    QTextCursor cursor = m_memo->textCursor();
    // QTextCursor refuses a position outside the text, so the wanted one is brought into range: 40
    // in a text of 12 characters puts the caret at 12, the end.
    cursor.setPosition(std::clamp(m_posCursor, 0, int(m_memo->toPlainText().size())));
    m_memo->setTextCursor(cursor);
    m_memo->setFocus(Qt::OtherFocusReason);
}

void ConstruyeFormula::insertaTexto(const QString &texto)
{
    if (texto.trimmed().isEmpty()) {
        return;
    }
    // Only the caret position goes in, so selected text is not replaced. The typing limit is not
    // applied here; a reference can carry the text past it, and accept deals with the length when
    // m_truncar is on.
    const FormulaInsertada r =
        insertaEnFormula(m_memo->toPlainText(), m_memo->textCursor().position(), texto);
    m_memo->setPlainText(r.texto);
    // setPlainText sends the caret to the start, so it is put back at the place the insertion
    // worked out.
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(r.caret);
    m_memo->setTextCursor(cursor);
    m_memo->setFocus(Qt::OtherFocusReason);
}

// Each calling method keeps its own static pointer, so its chooser is created once and reused.
// QPointer turns null if the form is destroyed, and the next call then makes a new one.
template <class Forma> static Forma &cfChooser(QPointer<Forma> &forma)
{
    if (forma.isNull()) {
        forma = new Forma();
        registraFormaDeAplicacion(forma.data());
    }
    return *forma;
}

// A list the program reads from the server is read when it is first shown.
static void cfConecta(ClientDataSet *lista)
{
    // The cast gives null for a null list and for a plain ClientDataSet, and both are left alone.
    if (auto *vela = dynamic_cast<VelaClientDataSet *>(lista)) {
        vela->conectar();
    }
}

void ConstruyeFormula::escogeFuncion()
{
    static QPointer<EscogeFuncion> forma;
    EscogeFuncion &escoge = cfChooser(forma);
    // Connected before the form receives it, so that the rows are there to show. Data set and help
    // are passed on each call because the form outlives a change of sources.
    cfConecta(cfFuentes().funciones);
    escoge.setDataSet(cfFuentes().funciones);
    escoge.abreAyuda = cfFuentes().ayudaClave;
    if (ejecutaModal(escoge) == mrOk) {
        insertaTexto(escoge.formula());
    }
}

void ConstruyeFormula::escogeGlobal()
{
    static QPointer<EscogeGlobal> forma;
    EscogeGlobal &escoge = cfChooser(forma);
    cfConecta(cfFuentes().globales);
    escoge.setDataSet(cfFuentes().globales);
    if (ejecutaModal(escoge) == mrOk) {
        insertaTexto(escoge.formula());
    }
}

void ConstruyeFormula::escogeParametro()
{
    static QPointer<EscogeGrid> forma;
    // Must be read before cfChooser fills the pointer. Columns and row text are set once, on the
    // new form.
    const bool nueva = forma.isNull();
    EscogeGrid &escoge = cfChooser(forma);
    if (nueva) {
        escoge.setObjectName(QStringLiteral("EscogeParametro_DevEx"));
        escoge.setWindowTitle(QString::fromUtf8("Escoge Parámetro de Nómina"));
        escoge.setColumnas({{QStringLiteral("np_nombre"), QStringLiteral("Nombre")},
                            {QStringLiteral("np_descrip"), QString::fromUtf8("Descripción")}});
        escoge.setTextoFila([](ClientDataSet &d) { return d.field(QStringLiteral("NP_NOMBRE")).asString(); });
    }
    if (cfFuentes().parametros != nullptr) {
        cfFuentes().parametros->conectar();
    }
    escoge.setDataSet(cfFuentes().parametros);
    if (ejecutaModal(escoge) == mrOk) {
        insertaTexto(escoge.formula());
    }
}

void ConstruyeFormula::escogeConcepto()
{
    static QPointer<EscogeGrid> forma;
    const bool nueva = forma.isNull();
    EscogeGrid &escoge = cfChooser(forma);
    if (nueva) {
        escoge.setObjectName(QStringLiteral("EscogeConcepto_DevEx"));
        escoge.setWindowTitle(QStringLiteral("Escoge Concepto"));
        escoge.setColumnas({{QStringLiteral("co_numero"), QString::fromUtf8("Número")},
                            {QStringLiteral("co_descrip"), QString::fromUtf8("Descripción")}});
        escoge.setTextoFila([](ClientDataSet &d) {
            return textoConceptoFormula(d.field(QStringLiteral("CO_NUMERO")).asInteger());
        });
        // Rows with a CO_TIPO of zero or below are not offered.
        escoge.setFiltro(QStringLiteral("CO_TIPO > 0"));
    }
    if (cfFuentes().conceptos != nullptr) {
        cfFuentes().conceptos->conectar();
    }
    escoge.setDataSet(cfFuentes().conceptos);
    if (ejecutaModal(escoge) == mrOk) {
        insertaTexto(escoge.formula());
    }
}

void ConstruyeFormula::escogeAcumulado()
{
    static QPointer<EscogeAcumulado> forma;
    EscogeAcumulado &escoge = cfChooser(forma);
    escoge.setDataSet(cfFuentes().conceptos);
    if (ejecutaModal(escoge) == mrOk) {
        insertaTexto(escoge.formula());
    }
}

void ConstruyeFormula::probar()
{
    // Success is shown first and taken back on failure, so a blank formula, or a program without a
    // test callback, ends with the OK mark and no call.
    m_okImg->show();
    m_errorImg->hide();
    QString texto = m_memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (texto.trimmed().isEmpty() || !cfFuentes().prueba) {
        return;
    }
    // prueba overwrites texto with the message on failure, so it gets a copy and the memo keeps
    // the formula.
    if (!cfFuentes().prueba(texto, m_entidad, m_tipoEvaluador, m_params)) {
        m_okImg->hide();
        m_errorImg->show();
        dialogoError(QString::fromUtf8(kCfCaption), texto, 0);
    }
}

void ConstruyeFormula::accept()
{
    QString texto = m_memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The length is measured with CR LF, so a line break counts as two: 252 memo characters with 4
    // breaks among them make 256 and bring up the question.
    if (m_truncar && texto.size() > kLongitudMaxima) {
        const QString pregunta =
            QString::fromUtf8("La longitud de la fórmula excede los ") + QString::number(kLongitudMaxima) +
            QStringLiteral(" caracteres.") + QLatin1Char('\n') +
            QString::fromUtf8("¿ Desea que se recorte la fórmula automáticamente en este "
                              "momento ?");
        if (!dialogoConfirma(QString::fromUtf8(kCfCaption), pregunta, 0, MsgDlgBtn::mbYes)) {
            // Refusing leaves the dialog open and m_formula as it was, so the user can shorten the
            // text by hand.
            return;
        }
        texto = texto.left(kLongitudMaxima);
    }
    // Stored before the base class closes the dialog, because cfEdita reads formula() once it has
    // ended.
    m_formula = texto;
    VelaDlgModal::accept();
}

void ConstruyeFormula::ayuda()
{
    // In a memo with text, help goes by keyword with parentheses added: X is asked for as X().
    // This branch returns even without a keyword callback, so the general topic is left for a
    // blank memo or focus elsewhere.
    if (m_memo->hasFocus() && !m_memo->toPlainText().trimmed().isEmpty()) {
        const QTextCursor cursor = m_memo->textCursor();
        const QString palabra =
            palabraEnCursor(m_memo->toPlainText(), cursor.position(), cursor.selectedText());
        if (cfFuentes().ayudaClave) {
            cfFuentes().ayudaClave(palabra + QStringLiteral("()"));
        }
        return;
    }
    if (cfFuentes().ayudaTopico) {
        cfFuentes().ayudaTopico(kCfTopicoAyuda);
    }
}

bool ConstruyeFormula::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_F1) {
            ayuda();
            return true;
        }
        if (watched == m_memo) {
            if (tecla->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            // Enter, Backspace and the arrows carry no printable text, and Ctrl or Alt
            // combinations do not count as typing, so they pass at full length. Typing over a
            // selection passes too, as it does not lengthen the text. With the limit at 255, a
            // letter is accepted at 254 characters and dropped at 255.
            const bool escribe = !tecla->text().isEmpty() && tecla->text().at(0).isPrint() &&
                                 !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (escribe && m_maximo > 0 && !m_memo->textCursor().hasSelection() &&
                m_memo->toPlainText().size() >= m_maximo) {
                return true;
            }
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

static bool cfEdita(int entidad, QString &formula, int posCursor, TipoEvaluador tipo,
                    std::optional<bool> truncar, bool relaciones, const QStringList *params)
{
    ConstruyeFormula forma;
    // True limits typing and offers the cut, false does neither, and nullopt leaves the builder's
    // defaults, which limit typing but do not cut.
    if (truncar.has_value()) {
        forma.setTruncar(*truncar);
    }
    forma.setFormula(formula);
    forma.setEntidadActiva(entidad);
    forma.setPosCursor(posCursor);
    forma.setTipoEvaluador(tipo);
    forma.setRelaciones(relaciones);
    // Only the pointer is kept, so the list must live until the modal run ends.
    forma.setParams(params);
    // On cancel formula is not touched, which the functions returning text rely on.
    if (ejecutaModal(forma) != mrOk) {
        return false;
    }
    formula = forma.formula();
    return true;
}

QString construyeFormulaDialogo(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo,
                                bool truncar)
{
    QString texto = formula;
    // The result can be ignored: texto still equals formula after a cancel.
    cfEdita(entidad, texto, posCursor, tipo, truncar, true, nullptr);
    return texto;
}

QString construyeFormula(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo)
{
    return construyeFormulaDialogo(entidad, formula, posCursor, tipo, true);
}

QString construyeFormulaSinTruncar(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo)
{
    return construyeFormulaDialogo(entidad, formula, posCursor, tipo, false);
}

QString construyeFormulaRelaciones(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo,
                                   bool relaciones)
{
    QString texto = formula;
    // With nullopt typing stops at 255 characters, but a longer text that was inserted or passed
    // in is accepted whole.
    cfEdita(entidad, texto, posCursor, tipo, std::nullopt, relaciones, nullptr);
    return texto;
}

bool editaFormula(int entidad, QString &formula, int posCursor, TipoEvaluador tipo)
{
    return cfEdita(entidad, formula, posCursor, tipo, std::nullopt, true, nullptr);
}

bool editaFormulaParams(int entidad, QString &formula, int posCursor, TipoEvaluador tipo,
                        const QStringList *params)
{
    return cfEdita(entidad, formula, posCursor, tipo, true, true, params);
}

} // namespace cardo
