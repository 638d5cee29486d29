#include "nomina/widgets/wizards_fonacot.h"

#include "foundation/datos_periodo.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "process/arrancadores_calculos.h"
#include "session/dm_cliente.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace cardo {

namespace {

const char *const kFonEliCaption = "Eliminar registros de cédula Fonacot";
const char *const kFonEliDescripcion =
    "Este proceso elimina la cédula de un mes, siempre y cuando no se le hayan realizado descuentos de "
    "nómina.";
const char *const kFonEliAdvertencia =
    "Se eliminarán los registros de cédula para los parámetros seleccionados y se cancelarán los prestamos "
    "Fonacot asociados a la cédula.";
const char *const kFonEliSinRegistros = "No hay registros por eliminar.";
const char *const kFonEliConDeducciones =
    "No es posible eliminar registros para la \r\ncédula seleccionada debido a que cuenta con deducciones.";
const char *const kFonTodas = "Todas";
constexpr int kFonEliAyuda = 225001;
constexpr int kFonEliProceso = 211;

QLabel *fonEtiqueta(const char *texto, QWidget *control, QWidget *padre, int y)
{
    auto *label = new QLabel(QString::fromUtf8(texto), padre);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(20, y, 110, 22);
    label->setBuddy(control);
    return label;
}

} // namespace

WizNomFonacotEliminarCedula::WizNomFonacotEliminarCedula(const ContextoWizardsFonacot &contexto,
                                                         QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomFonacotEliminarCedula"));
    setWindowTitle(QString::fromUtf8(kFonEliCaption));
    setProperty("ayuda", kFonEliAyuda);
    setArrancador("EliminarCedulaFonacot");
    setEncabezado(paginaParametros(), QString::fromUtf8(kFonEliCaption),
                  QString::fromUtf8(kFonEliDescripcion));
    quitaPaginaFiltros();

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("txtAnio"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(136, 40, 80, 22);
    fonEtiqueta("Año:", m_anio, pagina, 40);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("zcboMes"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(136, 68, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 68);
    m_razon = new QComboBox(pagina);
    m_razon->setObjectName(QStringLiteral("ListaRSCedulasImportadasCB"));
    m_razon->setGeometry(136, 96, 300, 22);
    m_lblRazon = fonEtiqueta("Razón Social:", m_razon, pagina, 96);
    connect(m_anio, &QSpinBox::valueChanged, this, [this] { actualizaRazonesSociales(); });
    connect(m_mes, &QComboBox::activated, this, [this] { actualizaRazonesSociales(); });
    setParametrosControl(m_anio);
}

void WizNomFonacotEliminarCedula::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        const QSignalBlocker bloqueo(m_anio);
        m_anio->setValue(periodo.year > 0 ? periodo.year : m_anio->value());
        m_mes->setCurrentIndex(std::clamp(int(periodo.mes), 1, 12) - 1);
    }
    advertencia()->setText(QString::fromUtf8(kFonEliAdvertencia));
    actualizaRazonesSociales();
}

void WizNomFonacotEliminarCedula::actualizaRazonesSociales()
{
    m_razon->clear();
    const std::vector<std::pair<QString, QString>> razones =
        m_contexto.razonesCedulas ? m_contexto.razonesCedulas(m_anio->value(), m_mes->currentIndex() + 1)
                                  : std::vector<std::pair<QString, QString>>();
    int posicion = 0;
    for (const auto &[codigo, nombre] : razones) {
        ++posicion;
        if (codigo.isEmpty()) {
            m_razon->addItem(QString::fromUtf8(kFonTodas), QString::number(posicion));
        } else {
            m_razon->addItem(codigo + QStringLiteral(" - ") + nombre, codigo);
        }
    }
    m_razon->setEnabled(m_razon->count() > 0);
    m_lblRazon->setEnabled(m_razon->count() > 0);
    if (m_razon->count() > 0) {
        m_razon->setCurrentIndex(0);
    }
}

QString WizNomFonacotEliminarCedula::razonSocial() const
{
    if (m_razon->currentIndex() < 0 || m_razon->currentText() == QLatin1String(kFonTodas)) {
        return QString();
    }
    return m_razon->currentData().toString();
}

void WizNomFonacotEliminarCedula::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    WizNomBasico::wizardBeforeMove(iNewPage, canMove);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    if (m_contexto.calculos == nullptr) {
        throw Error(QStringLiteral("Sin el módulo de procesos"));
    }
    const QString anio = QString::number(m_anio->value());
    const QString mes = QString::number(m_mes->currentIndex() + 1);
    const QString razon = razonSocial();
    if (m_contexto.calculos->getConteoCedula(anio, mes, razon) < 1) {
        canMove = errorEnControl(QString::fromUtf8(kFonEliSinRegistros), m_anio);
    } else if (m_contexto.calculos->getConteoCedulaAfectada(anio, mes, razon) >= 1) {
        canMove = errorEnControl(QString::fromUtf8(kFonEliConDeducciones), m_razon);
    }
}

void WizNomFonacotEliminarCedula::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("RazonSocial"), razonSocial());
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), m_anio->value());
    d.addString(QStringLiteral("Mes"), m_mes->currentText());
    d.addString(QString::fromUtf8("Razón social"), razonSocial());
}

const std::vector<int> &procesosWizardsFonacot()
{
    static const std::vector<int> procesos = {kFonEliProceso};
    return procesos;
}

bool muestraWizardFonacot(int proceso, const ContextoWizardsFonacot &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case kFonEliProceso:
        wizard = std::make_unique<WizNomFonacotEliminarCedula>(contexto);
        break;
    default:
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de Fonacot").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
