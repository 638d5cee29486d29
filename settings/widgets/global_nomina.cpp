#include "settings/widgets/global_nomina.h"

#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace cardo {

static const char *const kNominaSimulacion =
    " El número de período de simulación de finiquitos debe ser mayor o igual a %1 ";
static const char *const kNominaLimite = " El límite de nóminas ordinarias debe estar en el rango de %1 a %2";
static const char *const kNominaCedulaActiva = "Una vez activado este mecanismo es necesario revisar la "
                                               "configuración de la fórmula del \r\nconcepto del "
                                               "préstamo Fonacot, así como también importar la cédula "
                                               "vigente para así \r\ntener los créditos en el estatus "
                                               "requerido.";
static const char *const kNominaCedulaInactiva =
    "Al desactivar este mecanismo es necesario revisar la configuración de la fórmula del concepto\r\ndel "
    "préstamo "
    "Fonacot, y ajustar los créditos mediante el proceso de conciliación.";
static const char *const kNominaHintFormula = "Abrir constructor de fórmulas";
static const char *const kNominaFiltroConceptos = "CO_NUMERO < 1000";
static constexpr int kNominaLimiteMinimo = 100;
static constexpr int kNominaLimiteMaximo = 999;

GlobalNomina::GlobalNomina(DmBaseGlobal &global, TieneDerecho tieneDerecho, int yearDefault, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalNomina"));
    setWindowTitle(QStringLiteral("Nómina"));
    setIndexDerechos(492);
    setHelpContext(65105);
    m_paginas = creaPaginas();
    QFormLayout *f = nullptr;
    QWidget *g = nullptr;
    const auto check = [&f, &g](int numero, const char *caption) {
        return agregaCheck(f, numero, QString::fromUtf8(caption), g);
    };
    const auto numero = [&f, &g](int n, const char *caption, MascaraNumerica mascara) {
        return agregaNumero(f, n, QString::fromUtf8(caption), mascara, g, 110);
    };
    const auto concepto = [&f, &g](int n, const char *caption, bool filtrado) {
        auto *l = creaGlobal<VelaKeyLookup>(n, g);
        if (filtrado) {
            l->setFiltro(QString::fromLatin1(kNominaFiltroConceptos));
        }
        l->setEditarSoloActivos(true);
        return agregaFila(f, QString::fromUtf8(caption), l);
    };
    const auto formula = [this, &f, &g](int n, const char *caption, int entidad, TipoEvaluador tipo) {
        auto *fila = new QWidget(g);
        auto *h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        auto *memo = creaGlobal<QPlainTextEdit>(n, fila);
        memo->setFixedHeight(54);
        auto *b = new QPushButton(QStringLiteral("..."), fila);
        b->setObjectName(QStringLiteral("Formula%1").arg(n));
        b->setToolTip(QString::fromUtf8(kNominaHintFormula));
        b->setFixedWidth(28);
        h->addWidget(memo, 1);
        h->addWidget(b, 0, Qt::AlignTop);
        agregaFila(f, QString::fromUtf8(caption), fila)->setBuddy(memo);
        connect(b, &QPushButton::clicked, this, [this, memo, entidad, tipo] {
            if (m_construyeFormula) {
                memo->setPlainText(
                    m_construyeFormula(memo->toPlainText(), memo->textCursor().position(), entidad, tipo));
            }
        });
    };
    const auto pagina = [this](const char *caption, QVBoxLayout *&columna) {
        auto *w = new QWidget(m_paginas);
        columna = new QVBoxLayout(w);
        m_paginas->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    const auto grupo = [&f, &g](const char *titulo, QWidget *padre, QVBoxLayout *columna) {
        g = creaGrupo(QString::fromUtf8(titulo), padre, f);
        columna->addWidget(g);
        return static_cast<QGroupBox *>(g);
    };
    const bool subsidio = yearDefault >= 2008;
    QVBoxLayout *col = nullptr;

    // ---- Configuración ----
    QWidget *configuracion = pagina("Con&figuración", col);
    g = configuracion;
    f = new QFormLayout;
    col->addLayout(f);
    numero(39, "Redondeo neto:", MascaraNumerica::mnPesos);
    check(41, "Llevar saldo de redondeo:");
    check(42, "Promediar salarios en cambios:");
    check(55, "Promediar salarios mínimos:");
    m_limite = numero(213, "Número límite de nóminas ordinarias:", MascaraNumerica::mnDiasNoFraccion);
    agregaLista(f, 310, QStringLiteral("Método de Pago:"), ListasFijas::lfMetodoPagoSAT, g);
    check(337, "Validación de cálculo de nómina simultáneo:");
    check(338, "Restringir movimientos de Kardex:");
    check(339, "Restringir movimientos de Incidencias:");
    grupo(" Prima dominical ", configuracion, col);
    check(129, "Considera sólo horas de domingo:");
    check(189, "Calcular para todos los tipos de día:");
    grupo(" Finiquitos ", configuracion, col);
    m_simulacion =
        numero(202, "Número de período para simular finiquitos:", MascaraNumerica::mnDiasNoFraccion);
    check(242, "¿ Requiere aprobación para aplicarse ?:");
    grupo("ISR/SUBE", configuracion, col);
    QCheckBox *separar = check(54, "Separar crédito al salario:");
    if (subsidio) {
        qobject_cast<QLabel *>(f->labelForField(separar))
            ->setText(QStringLiteral("Separar Subsidio al Empleo:"));
    }
    formula(295, "Empleados con ajuste de ISR anual:", 10, TipoEvaluador::evBase);
    grupo(" Fonacot ", configuracion, col);
    auto *fonacot = creaGlobal<VelaKeyLookup>(211, g);
    fonacot->setEditarSoloActivos(true);
    usaTabla(fonacot, "cdsTPresta");
    agregaFila(f, QStringLiteral("Tipo de préstamo de Fonacot:"), fonacot);
    QCheckBox *cedula = check(328, "Manejo de préstamos por cédula mensual: ");
    col->addStretch(1);

    // ---- Conceptos ----
    QWidget *conceptos = pagina("&Conceptos ", col);
    g = conceptos;
    f = new QFormLayout;
    col->addLayout(f);
    QLabel *isr = concepto(50, "I.S.P.T.:", true);
    QLabel *credito = concepto(51, "Crédito al salario:", true);
    if (subsidio) {
        isr->setText(QStringLiteral("I.S.R.:"));
        credito->setText(QStringLiteral("Subsidio al Empleo:"));
    }
    concepto(52, "Ajuste de moneda:", true);
    concepto(53, "Deducciones incobrables:", true);
    concepto(206, "Tope para préstamos y ahorros:", false);
    col->addStretch(1);

    // ---- Control de recibos ----
    QWidget *recibos = pagina("C&ontrol de recibos", col);
    g = recibos;
    f = new QFormLayout;
    col->addLayout(f);
    check(122, "Default: Recibos fueron pagados:");
    QCheckBox *resultados = check(299, "Imprimir conceptos tipo resultados/captura en recibos:");
    resultados->setToolTip(QStringLiteral(
        "Permite Incluir Conceptos de tipo \"Resultados\" y \"De Captura\" en Recibos y Listados de Nómina"));
    // Hidden, but its settings are still loaded and saved.
    QGroupBox *monto = grupo(" Monto adicional de consulta ", recibos, col);
    monto->setObjectName(QStringLiteral("MontoAdicional"));
    agregaFila(f, QStringLiteral("Título:"), creaGlobal<VelaEdit>(123, g));
    formula(124, "Fórmula:", 50, TipoEvaluador::evBase);
    monto->setVisible(false);
    col->addStretch(1);

    // ---- Aguinaldo ----
    QWidget *aguinaldo = pagina("&Aguinaldo", col);
    g = aguinaldo;
    f = new QFormLayout;
    col->addLayout(f);
    formula(2011, "Descontar faltas:", 10, TipoEvaluador::evAguinaldo);
    formula(2012, "Descontar incapacidades:", 10, TipoEvaluador::evAguinaldo);
    col->addStretch(1);

    // ---- Piramidación ----
    QWidget *piramidacion = pagina("&Piramidación", col);
    g = piramidacion;
    f = new QFormLayout;
    col->addLayout(f);
    numero(194, "Tolerancia piramidación:", MascaraNumerica::mnPesos);
    concepto(195, "Piramidación:", true);
    agregaLista(f, 205, QStringLiteral("Cálculo de préstamos y ahorros:"),
                ListasFijas::lfPiramidacionPrestamos, g);
    formula(341, "Empleados a incluir en cálculo de piramidación:", 10, TipoEvaluador::evBase);
    col->addStretch(1);

    m_paginas->setCurrentIndex(0);
    connect(cedula, &QCheckBox::clicked, this, [this](bool checked) { alCambiarCedula(checked); });
}

void GlobalNomina::formShow()
{
    BaseGlobal::formShow();
    m_lShow = true;
}

void GlobalNomina::alCambiarCedula(bool checked)
{
    if (!m_lShow) {
        return;
    }
    dialogoInformacion(windowTitle(),
                       QString::fromUtf8(checked ? kNominaCedulaActiva : kNominaCedulaInactiva), 0);
}

void GlobalNomina::okClick()
{
    const qint64 simulacion = m_simulacion->valorEntero();
    const qint64 limite = m_limite->valorEntero();
    if (simulacion != 0 && simulacion < limite) {
        m_paginas->setCurrentIndex(0);
        dialogoError(windowTitle(), QString::fromUtf8(kNominaSimulacion).arg(limite), 0);
        m_simulacion->setFocus();
        return;
    }
    if (limite < kNominaLimiteMinimo || limite > kNominaLimiteMaximo) {
        m_paginas->setCurrentIndex(0);
        dialogoError(windowTitle(),
                     QString::fromUtf8(kNominaLimite).arg(kNominaLimiteMinimo).arg(kNominaLimiteMaximo), 0);
        m_limite->setFocus();
        return;
    }
    okBase();
}

} // namespace cardo
