#include "nomina/widgets/wizards_fonacot.h"

#include "foundation/datos_periodo.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "process/arrancadores_calculos.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_lookup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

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

// ---- The month's payroll ranges ----

std::pair<int, int> RangosFonacot::periodosDelMes(const std::vector<PeriodoFonacot> &periodos, int tipo,
                                                  int mes, bool mesFonacot)
{
    int inicial = 0;
    int final = 0;
    bool dentro = false;
    for (const PeriodoFonacot &p : periodos) {
        if (p.tipo != tipo) {
            continue;
        }
        const int suyo = mesFonacot ? p.mesFonacot : p.mes;
        if (!dentro) {
            if (suyo == mes && p.calendario) {
                dentro = true;
                inicial = p.numero;
                final = p.numero;
            }
        } else if (suyo == mes) {
            final = p.numero;
        } else {
            break;
        }
    }
    return {inicial, final};
}

const PeriodoFonacot *RangosFonacot::busca(const std::vector<PeriodoFonacot> &periodos, int tipo, int numero)
{
    for (const PeriodoFonacot &p : periodos) {
        if (p.tipo == tipo && p.numero == numero) {
            return &p;
        }
    }
    return nullptr;
}

OleVariant RangosFonacot::slot(int tipo, int inicial, int final, DateTime inicio, DateTime fin)
{
    OleVariant s = OleVariant::createArray(0, 4);
    s.setAt(0, OleVariant(tipo));
    s.setAt(1, OleVariant(inicial));
    s.setAt(2, OleVariant(final));
    s.setAt(3, OleVariant(inicio.days()));
    s.setAt(4, OleVariant(fin.days()));
    return s;
}

bool RangosFonacot::delMes(const std::vector<PeriodoFonacot> &periodos, int tipos, int mes, bool mesFonacot,
                           OleVariant &rangos)
{
    rangos = OleVariant::createArray(0, tipos);
    bool bien = true;
    for (int t = 0; t < tipos; ++t) {
        const auto [inicial, final] = periodosDelMes(periodos, t, mes, mesFonacot);
        DateTime inicio;
        DateTime fin;
        if (inicial > 0) {
            const PeriodoFonacot *primero = busca(periodos, t, inicial);
            const PeriodoFonacot *ultimo = busca(periodos, t, final);
            // Every type with periods in the month counts, not only the last one checked.
            if (inicial > final || primero == nullptr || ultimo == nullptr) {
                bien = false;
            } else {
                inicio = primero->inicio;
                fin = ultimo->fin;
            }
        }
        rangos.setAt(t, slot(t, inicial, final, inicio, fin));
    }
    return bien;
}

RangosNominaFonacot::RangosNominaFonacot(QWidget *parent)
    : QGroupBox(QString::fromUtf8("Rangos de Nóminas:"), parent)
{
    setObjectName(QStringLiteral("GBRangosNominas"));
    new QVBoxLayout(this);
}

void RangosNominaFonacot::creaFilas(const std::vector<PeriodoFonacot> &periodos,
                                    const QStringList &tiposNomina, int mes, bool mesFonacot)
{
    for (const Fila &f : m_filas) {
        delete f.renglon;
    }
    m_filas.clear();
    auto *v = static_cast<QVBoxLayout *>(layout());
    for (int t = 0; t < int(tiposNomina.size()); ++t) {
        QStringList numeros;
        for (const PeriodoFonacot &p : periodos) {
            if (p.tipo == t) {
                numeros << QString::number(p.numero);
            }
        }
        if (numeros.isEmpty()) {
            continue;
        }
        Fila fila;
        fila.tipo = t;
        fila.renglon = new QWidget(this);
        fila.renglon->setObjectName(QStringLiteral("Panel%1").arg(t));
        auto *h = new QHBoxLayout(fila.renglon);
        h->setContentsMargins(0, 0, 0, 0);
        auto *nombre = new QLabel(tiposNomina.at(t).section(u'=', -1) + u':', fila.renglon);
        nombre->setMinimumWidth(110);
        nombre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila.inicial = new QComboBox(fila.renglon);
        fila.inicial->setObjectName(QStringLiteral("Inicial%1").arg(t));
        fila.final = new QComboBox(fila.renglon);
        fila.final->setObjectName(QStringLiteral("Final%1").arg(t));
        for (QComboBox *cb : {fila.inicial, fila.final}) {
            cb->addItems(numeros);
            cb->setMinimumWidth(80);
        }
        const auto [inicial, final] = RangosFonacot::periodosDelMes(periodos, t, mes, mesFonacot);
        fila.inicial->setCurrentIndex(std::max(0, fila.inicial->findText(QString::number(inicial))));
        fila.final->setCurrentIndex(std::max(0, fila.final->findText(QString::number(final))));
        h->addWidget(nombre);
        h->addWidget(fila.inicial);
        h->addWidget(new QLabel(QStringLiteral("a"), fila.renglon));
        h->addWidget(fila.final);
        h->addStretch(1);
        v->addWidget(fila.renglon);
        m_filas.push_back(fila);
    }
}

bool RangosNominaFonacot::rangos(const std::vector<PeriodoFonacot> &periodos, OleVariant &rangos,
                                 QWidget *&falla) const
{
    rangos = OleVariant::createArray(0, int(m_filas.size()));
    int siguiente = 0;
    for (const Fila &f : m_filas) {
        const int inicial = f.inicial->currentText().toInt();
        const int final = f.final->currentText().toInt();
        const PeriodoFonacot *primero = RangosFonacot::busca(periodos, f.tipo, inicial);
        if (primero == nullptr) {
            falla = f.inicial;
            return false;
        }
        const PeriodoFonacot *ultimo = RangosFonacot::busca(periodos, f.tipo, final);
        if (ultimo == nullptr || final < inicial) {
            falla = f.final;
            return false;
        }
        rangos.setAt(siguiente++, RangosFonacot::slot(f.tipo, inicial, final, primero->inicio, ultimo->fin));
    }
    return true;
}

// ---- The month's payment ----

namespace {

const char *const kPagCaption = "Calcular pago de Fonacot";
const char *const kPagParametrosTitulo = "Nóminas a pagar";
const char *const kPagParametrosDescripcion =
    "En este paso deberá seleccionar las nóminas que comprende el pago de Fonacot del mes seleccionado.";
const char *const kPagRangosTitulo = " Parámetros para realizar el pago";
const char *const kPagRangosDescripcion = "Complete los campos para indicar los parámetros del pago. ";
const char *const kPagAjusteTitulo = "Definición de parámetros";
const char *const kPagAjusteDescripcion =
    "Deberá indicar el tipo de préstamo de ajuste y si desea reportar las incapacidades.";
const char *const kPagAdvertencia =
    "Al ejecutar el proceso se calculará el pago de retenciones de Fonacot correspondientes al mes y año "
    "indicados.";
const char *const kFonCerrado = "El cálculo de Fonacot se encuentra cerrado";
const char *const kFonSinPeriodos = "No existen periodos definidos para el año %1";
const char *const kFonErrorMes = "Error al revisar periodos que acumulan al mes";
const char *const kFonRangoInvalido = "Debe especificarse un valor válido de rango de nóminas";
const char *const kFonAjusteIgual =
    "El Tipo de Préstamo para Ajuste no puede ser igual al Tipo de Préstamo de Fonacot";
constexpr int kPagAyuda = 348000;
constexpr int kPagProceso = 135;
constexpr int kFonGlobalTipo = 211;
constexpr int kFonGlobalMensual = 328;
constexpr int kPagGlobalAjuste = 2068;

} // namespace

WizNomCalcularPagoFonacot::WizNomCalcularPagoFonacot(const ContextoWizardsFonacot &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomCalcularPagoFonacot"));
    setWindowTitle(QString::fromUtf8(kPagCaption));
    setProperty("ayuda", kPagAyuda);
    setArrancador("CalcularPagoFonacot");
    setEncabezado(paginaParametros(), QString::fromUtf8(kPagParametrosTitulo),
                  QString::fromUtf8(kPagParametrosDescripcion));
    quitaPaginaFiltros();
    wizard().setSaltoEspecial(true);

    QWidget *pagina = paginaParametros();
    m_anio = new QSpinBox(pagina);
    m_anio->setObjectName(QStringLiteral("YearDefaultAct"));
    m_anio->setRange(1899, 2050);
    m_anio->setGeometry(176, 40, 80, 22);
    fonEtiqueta("Año:", m_anio, pagina, 40)->setGeometry(20, 40, 150, 22);
    m_mes = new QComboBox(pagina);
    m_mes->setObjectName(QStringLiteral("MesDefault"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_mes->addItems(meses);
    m_mes->setGeometry(176, 68, 140, 22);
    fonEtiqueta("Mes:", m_mes, pagina, 68)->setGeometry(20, 68, 150, 22);
    m_tipoFonacot = new VelaTextBox(pagina);
    m_tipoFonacot->setObjectName(QStringLiteral("TipoPrestamo"));
    m_tipoFonacot->setGeometry(176, 96, 260, 22);
    fonEtiqueta("Tipo de préstamo Fonacot:", m_tipoFonacot, pagina, 96)->setGeometry(6, 96, 164, 22);
    auto *filtro = new QGroupBox(QStringLiteral("Filtrar por:"), pagina);
    filtro->setObjectName(QStringLiteral("RGFiltro"));
    filtro->setGeometry(176, 128, 260, 52);
    m_porMes = new QRadioButton(QStringLiteral("Mes"), filtro);
    m_porMes->setGeometry(10, 22, 80, 22);
    m_porRangos = new QRadioButton(QString::fromUtf8("Rango de nóminas"), filtro);
    m_porRangos->setGeometry(96, 22, 150, 22);
    m_porMes->setChecked(true);

    m_paginaRangos = new QWidget;
    m_paginaRangos->setObjectName(QStringLiteral("RangosDNominas"));
    auto *vr = new QVBoxLayout(m_paginaRangos);
    vr->setContentsMargins(20, 80, 20, 10);
    m_rangos = new RangosNominaFonacot(m_paginaRangos);
    vr->addWidget(m_rangos);
    vr->addStretch(1);
    agregaPaginaAntesDeFiltros(m_paginaRangos, QString::fromUtf8(kPagRangosTitulo),
                               QString::fromUtf8(kPagRangosDescripcion));

    m_paginaAjuste = new QWidget;
    m_paginaAjuste->setObjectName(QStringLiteral("Ajuste"));
    m_tipoAjuste = new VelaKeyLookup(m_paginaAjuste);
    m_tipoAjuste->setObjectName(QStringLiteral("TipoPrestamoAjus"));
    if (contexto.tiposPrestamo != nullptr) {
        m_tipoAjuste->setLookupDataset(contexto.tiposPrestamo);
    }
    m_tipoAjuste->setGeometry(196, 84, 300, 22);
    setNumeroGlobal(m_tipoAjuste, kPagGlobalAjuste);
    fonEtiqueta("Tipo de préstamo para &Ajuste:", m_tipoAjuste, m_paginaAjuste, 84)
        ->setGeometry(10, 84, 180, 22);
    m_reportarIncapa = new QCheckBox(m_paginaAjuste);
    m_reportarIncapa->setObjectName(QStringLiteral("ReportarIncapa"));
    m_reportarIncapa->setChecked(true);
    m_reportarIncapa->setGeometry(196, 114, 24, 22);
    fonEtiqueta("Reportar incapacidades:", m_reportarIncapa, m_paginaAjuste, 114)
        ->setGeometry(10, 114, 180, 22);
    auto *reportar = new QGroupBox(QStringLiteral("En caso de existir varias incapacidades"), m_paginaAjuste);
    reportar->setObjectName(QStringLiteral("RGReportar"));
    reportar->setGeometry(196, 144, 300, 76);
    m_primera = new QRadioButton(QStringLiteral("Reportar la primera"), reportar);
    m_primera->setGeometry(10, 22, 200, 22);
    m_mayor = new QRadioButton(QStringLiteral("Reportar la mayor"), reportar);
    m_mayor->setGeometry(10, 46, 200, 22);
    m_primera->setChecked(true);
    agregaPaginaAntesDeFiltros(m_paginaAjuste, QString::fromUtf8(kPagAjusteTitulo),
                               QString::fromUtf8(kPagAjusteDescripcion));

    const auto alFiltrar = [this] { m_paginaRangos->setEnabled(m_porRangos->isChecked()); };
    connect(m_porMes, &QRadioButton::toggled, this, alFiltrar);
    setParametrosControl(m_anio);
}

QString WizNomCalcularPagoFonacot::tipoFonacot() const
{
    return m_contexto.globalTexto ? m_contexto.globalTexto(kFonGlobalTipo).trimmed() : QString();
}

bool WizNomCalcularPagoFonacot::mesFonacot() const
{
    return m_contexto.globalBooleano && m_contexto.globalBooleano(kFonGlobalMensual);
}

void WizNomCalcularPagoFonacot::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    if (DmCliente *cliente = contexto().cliente) {
        const QSignalBlocker bloqueo(m_anio);
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        if (periodo.year > 0) {
            m_anio->setValue(periodo.year);
        }
        m_mes->setCurrentIndex(std::clamp(cliente->imssMes(), 1, 12) - 1);
    }
    const QString tipo = tipoFonacot();
    QString descripcion;
    if (m_contexto.tiposPrestamo != nullptr && !tipo.isEmpty()) {
        m_contexto.tiposPrestamo->conectar();
        descripcion = m_contexto.tiposPrestamo->getDescripcion(tipo);
    }
    m_tipoFonacot->setValue(descripcion.isEmpty() ? tipo : tipo + QStringLiteral(" = ") + descripcion);
    m_paginaRangos->setEnabled(m_porRangos->isChecked());
    advertencia()->setText(QString::fromUtf8(kPagAdvertencia));
}

void WizNomCalcularPagoFonacot::beforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    QWidget *actual = paginas->currentWidget();
    const bool rangos = m_porRangos->isChecked();
    if (!wizard().adelante()) {
        // Back: the range page only with explicit ranges.
        QWidget *destino = actual == paginaEjecucion() ? m_paginaAjuste
                           : actual == m_paginaAjuste  ? (rangos ? m_paginaRangos : paginaParametros())
                                                       : paginaParametros();
        iNewPage = paginas->indexOf(destino);
        return;
    }
    if (actual == paginaParametros()) {
        const int anio = m_anio->value();
        const int mes = m_mes->currentIndex() + 1;
        m_periodos = m_contexto.periodosAnio ? m_contexto.periodosAnio(anio) : std::vector<PeriodoFonacot>();
        if (m_contexto.statusFonacot && m_contexto.statusFonacot(mes, anio) == 3) {
            canMove = errorEnControl(QString::fromUtf8(kFonCerrado), m_mes);
            return;
        }
        if (m_periodos.empty()) {
            canMove = errorEnControl(QString::fromUtf8(kFonSinPeriodos).arg(anio), m_anio);
            return;
        }
        const QStringList tipos =
            contexto().cliente != nullptr ? contexto().cliente->listaTipoPeriodo() : QStringList();
        if (rangos) {
            m_rangos->creaFilas(m_periodos, tipos, mes, mesFonacot());
            iNewPage = paginas->indexOf(m_paginaRangos);
            return;
        }
        m_maxTipos = int(tipos.size());
        if (!RangosFonacot::delMes(m_periodos, m_maxTipos, mes, mesFonacot(), m_rangosNomina)) {
            canMove = errorEnControl(QString::fromUtf8(kFonErrorMes), m_porMes);
            return;
        }
        iNewPage = paginas->indexOf(m_paginaAjuste);
        return;
    }
    if (actual == m_paginaRangos) {
        QWidget *falla = nullptr;
        if (!m_rangos->rangos(m_periodos, m_rangosNomina, falla)) {
            canMove = errorEnControl(QString::fromUtf8(kFonRangoInvalido), falla);
            return;
        }
        m_maxTipos = m_rangos->filas();
        iNewPage = paginas->indexOf(m_paginaAjuste);
        return;
    }
    if (actual == m_paginaAjuste) {
        const QString ajuste = m_tipoAjuste->llave().trimmed();
        if (!ajuste.isEmpty() && ajuste == tipoFonacot()) {
            canMove = errorEnControl(QString::fromUtf8(kFonAjusteIgual), m_tipoAjuste);
            return;
        }
        iNewPage = paginas->indexOf(paginaEjecucion());
    }
}

void WizNomCalcularPagoFonacot::cargaParametros()
{
    WizNomBasico::cargaParametros();
    const QString tipo = tipoFonacot();
    const QString ajuste = m_tipoAjuste->llave().trimmed();
    VelaParams &p = parameterList();
    p.addBoolean(QStringLiteral("NuevoMecanismo"), mesFonacot());
    p.addInteger(QStringLiteral("Year"), m_anio->value());
    p.addInteger(QStringLiteral("Mes"), m_mes->currentIndex() + 1);
    p.addString(QStringLiteral("TPrestamo"), tipo);
    p.addString(QStringLiteral("TPrestamoAjus"), ajuste);
    p.addBoolean(QStringLiteral("RepPrimeraIncapa"), m_primera->isChecked());
    p.addBoolean(QStringLiteral("ReportarIncapa"), m_reportarIncapa->isChecked());
    p.addBoolean(QStringLiteral("FiltraTipNom"), m_porRangos->isChecked());
    p.addInteger(QStringLiteral("NoConcepto"),
                 m_contexto.conceptoPrestamo ? m_contexto.conceptoPrestamo(tipo) : 0);
    p.addVariant(QStringLiteral("RangosNomina"), m_rangosNomina);
    p.addInteger(QStringLiteral("MaxTiposNom"), m_maxTipos);
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Año"), QString::number(m_anio->value()));
    d.addString(QStringLiteral("Mes"), m_mes->currentText());
    d.addString(QString::fromUtf8("Tipo de Préstamo Fonacot"), tipo);
    d.addString(QString::fromUtf8("Tipo de Préstamo Ajuste"), ajuste);
    d.addString(QStringLiteral("Ajuste Anterior"), QStringLiteral("SI"));
    d.addString(QStringLiteral("Incluir Incapacitados"),
                m_reportarIncapa->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
    d.addString(QStringLiteral("Rango"), QStringLiteral("Todos"));
}

const std::vector<int> &procesosWizardsFonacot()
{
    static const std::vector<int> procesos = {kPagProceso, kFonEliProceso};
    return procesos;
}

bool muestraWizardFonacot(int proceso, const ContextoWizardsFonacot &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case kFonEliProceso:
        wizard = std::make_unique<WizNomFonacotEliminarCedula>(contexto);
        break;
    case kPagProceso:
        wizard = std::make_unique<WizNomCalcularPagoFonacot>(contexto);
        break;
    default:
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de Fonacot").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
