#include "cafeteria/widgets/wizards_cafeteria.h"

#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "session/dm_cliente.h"
#include "ui/core/vela_fecha.h"
#include "ui/forms/edicion_comun.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCorCafCaption = "Corregir Fechas Globales de Cafetería";
const char *const kCorCafTitulo = "Corregir fechas globales de cafetería";
const char *const kCorCafDescripcion =
    "Proceso que ofrece el mecanismo de corrección a las fechas de los consumos de cafetería.";
const char *const kCorCafAdvertencia =
    "Al ejecutar el proceso se corregirán las fechas de consumo indicadas.";
const char *const kCorCafIguales = "¡ La fecha actual y la nueva deben ser diferentes !";
constexpr int kCorCafSoloInvitaciones = 2;

} // namespace

WizEmpCorregirFechasCafe::WizEmpCorregirFechasCafe(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBasico(contexto, parent)
{
    setObjectName(QStringLiteral("WizEmpCorregirFechasCafe"));
    setWindowTitle(QString::fromUtf8(kCorCafCaption));
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    setArrancador("CorregirFechasGlobalesCafe");
    setEncabezado(paginaParametros(), QString::fromUtf8(kCorCafTitulo),
                  QString::fromUtf8(kCorCafDescripcion));
    seleccionar()->hide();
    wizard().setSaltoEspecial(true);
    QWidget *pagina = paginaParametros();
    auto *grupo = new QGroupBox(QStringLiteral(" Corregir "), pagina);
    grupo->setObjectName(QStringLiteral("rgCorregir"));
    grupo->setGeometry(60, 12, 280, 118);
    auto *radios = new QVBoxLayout(grupo);
    QStringList textos;
    llenaListaFija(ListasFijas::lfTipoCorregirFechas, textos);
    for (int i = 0; i < textos.size(); ++i) {
        auto *opcion = new QRadioButton(textos.at(i), grupo);
        opcion->setObjectName(QStringLiteral("rgCorregir%1").arg(i));
        radios->addWidget(opcion);
        m_opciones.push_back(opcion);
    }
    m_opciones.front()->setChecked(true);
    const DateTime fecha = contexto.cliente != nullptr ? contexto.cliente->fechaAsistencia() : DateTime();
    auto *fechas = new QGroupBox(QStringLiteral(" Fechas "), pagina);
    fechas->setObjectName(QStringLiteral("gbFechas"));
    fechas->setGeometry(60, 140, 280, 84);
    m_actual = new VelaFecha(fechas);
    m_actual->setObjectName(QStringLiteral("FechaActual"));
    m_actual->setGeometry(120, 22, 136, 22);
    m_actual->setValue(fecha);
    etiquetaDe(QStringLiteral("&Actual:"), m_actual, fechas, 8, 22, 108);
    m_nueva = new VelaFecha(fechas);
    m_nueva->setObjectName(QStringLiteral("FechaNueva"));
    m_nueva->setGeometry(120, 52, 136, 22);
    m_nueva->setValue(fecha);
    etiquetaDe(QStringLiteral("&Nueva:"), m_nueva, fechas, 8, 52, 108);
    setParametrosControl(m_actual);
}

int WizEmpCorregirFechasCafe::corregir() const
{
    for (std::size_t i = 0; i < m_opciones.size(); ++i) {
        if (m_opciones[i]->isChecked()) {
            return int(i);
        }
    }
    return 0;
}

void WizEmpCorregirFechasCafe::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kCorCafAdvertencia));
}

// The next page is chosen here: the filter page only while the meals are corrected.
void WizEmpCorregirFechasCafe::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    QStackedWidget *paginas = wizardControl();
    const int actual = paginas->currentIndex();
    const int parametros = paginas->indexOf(paginaParametros());
    const int filtros = paginas->indexOf(paginaFiltros());
    const int ejecucion = paginas->indexOf(paginaEjecucion());
    const bool conFiltros = corregir() != kCorCafSoloInvitaciones;
    if (wizard().adelante()) {
        if (actual == parametros && m_actual->value() == m_nueva->value()) {
            canMove = errorEnControl(QString::fromUtf8(kCorCafIguales), m_actual);
            return;
        }
        iNewPage = actual == parametros && conFiltros ? filtros : ejecucion;
        return;
    }
    iNewPage = actual == ejecucion && conFiltros ? filtros : parametros;
}

void WizEmpCorregirFechasCafe::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaActual"), m_actual->value());
    p.addDate(QStringLiteral("FechaNueva"), m_nueva->value());
    p.addInteger(QStringLiteral("Corregir"), corregir());
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha actual"), m_actual->value());
    d.addDate(QStringLiteral("Fecha nueva"), m_nueva->value());
    d.addString(QStringLiteral("Corregir"), m_opciones.at(std::size_t(corregir()))->text());
}

} // namespace cardo
