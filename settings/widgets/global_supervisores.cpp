#include "settings/widgets/global_supervisores.h"

#include "foundation/widgets/vela_dialogo.h"
#include "settings/dm_base_global.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace cardo {

static const char *const kSupervisoresNivel = "Se Requiere Salir de Sistema Cardo Para que el "
                                              "Programa\r\nSupervisores Refleje el Cambio en el Nivel de "
                                              "Organigrama";
static const char *const kSupervisoresCosteo =
    "Se requiere salir de Sistema Cardo para reflejar \r\nel cambio en el Nivel de Costeo";
static const char *const kSupervisoresEnrolamiento =
    "Se Requiere Salir de Sistema Cardo para que se \r\nreflejen los cambios al uso de Enrolamiento de "
    "Supervisores";

GlobalSupervisores::GlobalSupervisores(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalSupervisores"));
    setWindowTitle(QStringLiteral("Supervisores"));
    setIndexDerechos(499);
    setHelpContext(60112);
    auto *f = new QFormLayout(areaCliente());
    // Undefined, then the org levels in use: value n is org level n.
    QStringList niveles{QStringLiteral("<Indefinido>")};
    for (int nivel = 1; nivel <= 9; ++nivel) {
        const QString nombre = global.getGlobalString(12 + nivel).trimmed();
        if (nombre.isEmpty()) {
            break;
        }
        niveles.append(nombre);
    }
    auto *nivel = creaGlobal<QComboBox>(120, areaCliente());
    nivel->addItems(niveles);
    agregaFila(f, QStringLiteral("Nivel de organigrama de supervisores:"), nivel);
    auto *inactividad = creaGlobal<VelaNumero>(131, areaCliente());
    inactividad->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    inactividad->setMaximumWidth(90);
    agregaFila(f, QStringLiteral("Límite de inactividad (Segundos):"), inactividad);
    auto *penalizacion = creaGlobal<VelaNumero>(151, areaCliente());
    penalizacion->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    penalizacion->setMaximumWidth(90);
    agregaFila(f, QStringLiteral("Penalización en captura manual (Minutos):"), penalizacion);
    agregaFila(f, QStringLiteral("Usar enrolamiento de supervisores:  "),
               creaGlobal<QCheckBox>(288, areaCliente()));
    auto *costeo = creaGlobal<QComboBox>(294, areaCliente());
    costeo->addItems(niveles);
    agregaFila(f, QStringLiteral("Nivel de organigrama de costeo:"), costeo);
    auto *fila = new QWidget(areaCliente());
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    m_formula = creaGlobal<QPlainTextEdit>(345, fila);
    m_formula->setFixedHeight(54);
    m_formula->setMinimumWidth(260);
    auto *construye = new QPushButton(QStringLiteral("..."), fila);
    construye->setObjectName(QStringLiteral("Formula345"));
    construye->setToolTip(QStringLiteral("Abrir Constructor de Fórmulas"));
    construye->setFixedWidth(28);
    h->addWidget(m_formula, 1);
    h->addWidget(construye, 0, Qt::AlignTop);
    agregaFila(f, QStringLiteral("Nombre Usuario supervisor:"), fila)->setBuddy(m_formula);
    auto *fecha = new VelaFecha(areaCliente());
    fecha->setObjectName(QStringLiteral("FechaLimite"));
    m_fechaLimite = fecha;
    m_etiquetaFecha = agregaFila(f, QStringLiteral("Fecha límite de evaluación diaria:"), fecha);
    connect(construye, &QPushButton::clicked, this, [this] {
        if (m_construyeFormula) {
            m_formula->setPlainText(
                m_construyeFormula(m_formula->toPlainText(), m_formula->textCursor().position()));
        }
    });
}

void GlobalSupervisores::formShow()
{
    m_fechaLimite->setVisible(false);
    m_etiquetaFecha->setVisible(false);
    BaseGlobal::formShow();
    m_nivelAnterior = dmGlobal().getGlobalInteger(120);
    m_usarEnrolamientoAnterior = dmGlobal().getGlobalBooleano(288);
}

void GlobalSupervisores::okClick()
{
    QString formula = m_formula->toPlainText();
    if (!formula.trimmed().isEmpty() && m_pruebaFormula && !m_pruebaFormula(formula)) {
        dialogoError(windowTitle(), formula, 0);
        return;
    }
    okBase();
}

void GlobalSupervisores::descargar()
{
    const int costeoAnterior = dmGlobal().getGlobalInteger(294);
    BaseGlobal::descargar();
    if (lastAction() != kGuardado) {
        return;
    }
    const int nivel = dmGlobal().getGlobalInteger(120);
    const char *mensaje = nullptr;
    if (nivel >= 1 && nivel != m_nivelAnterior) {
        mensaje = kSupervisoresNivel;
    } else if (dmGlobal().getGlobalInteger(294) != costeoAnterior) {
        mensaje = kSupervisoresCosteo;
    } else if (dmGlobal().getGlobalBooleano(288) != m_usarEnrolamientoAnterior) {
        mensaje = kSupervisoresEnrolamiento;
    }
    if (mensaje != nullptr) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(mensaje), 0);
    }
}

} // namespace cardo
