/*
 * Builds a wizard whose two input pages gather a source station, the target cafeterias and the
 * categories to copy, then starts a process with those choices. The constructor creates the
 * controls and connects radio buttons to habilita, which enables each tick list only while its
 * option is chosen. antesDeMover checks a page on the way forward. cargaParametros turns the
 * choices into text through textoHacia, textoCategorias and marcadas, and ejecutarWizard passes
 * parameterList() to the launcher. The controls themselves hold the state, so there is no second
 * copy to keep in step.
 */
#include "sistema/widgets/wiz_sist_copiar_configuracion_cafeteria.h"

#include "foundation/error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "process/arrancadores_procesos.h"
#include "sistema/dm_sistema.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCopCaption = "Copiar Configuración";
const char *const kCopTitulo = "Cafeterías a configurar";
const char *const kCopDescripcion = "Especificar la cafetería de la cual se van a tomar los datos de "
                                    "configuración, así como las cafeterías a "
                                    "las cuales se desea copiar la configuración.";
const char *const kCopInfoTitulo = "Configuración a copiar";
const char *const kCopInfoDescripcion =
    "Indicar las pestañas de las cuales se tomarán los datos. En caso de no "
    "indicar una, se utilizará información default.";
const char *const kCopAdvertencia =
    "Al aplicar el proceso se copiarán los datos de configuración seleccionados a las cafeterías indicadas. "
    "Algunos datos de configuración deberán especificarse en la estación de cada cafetería.";
const char *const kCopSinFuente = "Debe escoger una estación para copiar la configuración";
const char *const kCopSinDestino = "Debe escoger al menos 1 estación para copiar la configuración";
const char *const kCopFuenteIgual = "La estación fuente no puede ser igual a la estación a copiar";
const char *const kCopSinCategoria = "Debe escoger al menos una categoría";
// The position here is the option number used by habilita, antesDeMover and textoHacia: 0 for all,
// 1 for those without configuration and 2 for the ticked list. Reordering the texts would change
// what those methods act on.
const char *const kCopHacia[] = {"Todas las cafeterías registradas",
                                 "Cafeterías registradas sin configuración", "Lista de cafeterías "};
// These texts are the rows of the category list and also the values that marcadas joins into the
// Categorias parameter, so editing one changes what is sent.
const char *const kCopCategorias[] = {"General", "Calendario", "Tipos de comida", "Seguridad"};

// Builds a list with an unticked check box on every row. padre owns the list and the list owns its
// items, so the caller deletes nothing.
QListWidget *copLista(const QStringList &textos, const char *nombre, QWidget *padre)
{
    auto *lista = new QListWidget(padre);
    lista->setObjectName(QString::fromLatin1(nombre));
    for (const QString &texto : textos) {
        auto *item = new QListWidgetItem(texto, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return lista;
}

} // namespace

// dm is used only in this constructor, to fill the station lists. arrancadores is kept as a plain
// pointer, so it must outlive the wizard; a null one is accepted until ejecutarWizard runs.
WizSistCopiarConfiguracionCafeteria::WizSistCopiarConfiguracionCafeteria(DmSistema &dm,
                                                                         ArrancadoresProcesos *arrancadores,
                                                                         QWidget *parent)
    : CxBaseWizard(parent)
    , m_arrancadores(arrancadores)
{
    setObjectName(QStringLiteral("WizSistCopiarConfiguracionCafeteria"));
    setWindowTitle(QString::fromUtf8(kCopCaption));
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kCopTitulo), QString::fromUtf8(kCopDescripcion));
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *de = new QGroupBox(QString::fromUtf8(" Copiar configuración de: "), paginaParametros());
    auto *filaDe = new QVBoxLayout(de);
    m_fuente = new QComboBox(de);
    m_fuente->setObjectName(QStringLiteral("cbFuente"));
    m_fuente->addItems(dm.cargaEstacionesConfiguradas());
    // Filling an empty combo box selects its first entry. Going back to -1 makes the user pick a
    // source, and antesDeMover tests for that state.
    m_fuente->setCurrentIndex(-1);
    filaDe->addWidget(m_fuente);
    columna->addWidget(de);
    auto *hacia = new QGroupBox(QString::fromUtf8(" Copiar configuración hacia: "), paginaParametros());
    auto *filasHacia = new QVBoxLayout(hacia);
    for (std::size_t i = 0; i < std::size(kCopHacia); ++i) {
        auto *opcion = new QRadioButton(QString::fromUtf8(kCopHacia[i]), hacia);
        opcion->setObjectName(QStringLiteral("rbHacia%1").arg(i));
        filasHacia->addWidget(opcion);
        m_hacia.push_back(opcion);
        connect(opcion, &QRadioButton::toggled, this, [this] { habilita(); });
    }
    // habilita runs from this call but passes over the station list, which is still null. The
    // habilita() that closes the constructor gives both lists their starting state.
    m_hacia[1]->setChecked(true);
    m_estaciones = copLista(dm.cargaEstacionesCafeteria(false), "lbEstaciones", hacia);
    filasHacia->addWidget(m_estaciones);
    columna->addWidget(hacia);

    m_informacion = new QWidget(this);
    m_informacion->setObjectName(QStringLiteral("Informacion"));
    auto *filasInfo = new QVBoxLayout(m_informacion);
    auto *copiar = new QGroupBox(QString::fromUtf8(" Seleccionar información a copiar: "), m_informacion);
    auto *filasCopiar = new QVBoxLayout(copiar);
    m_todos = new QRadioButton(QString::fromUtf8("Copiar todos los datos de configuración"), copiar);
    m_todos->setObjectName(QStringLiteral("rbTodos"));
    // The two buttons share a parent and so exclude each other, which is why watching and testing
    // m_porCategoria is enough in the other methods.
    m_todos->setChecked(true);
    m_porCategoria = new QRadioButton(
        QString::fromUtf8("Seleccionar los datos de configuración a copiar por categoría"), copiar);
    m_porCategoria->setObjectName(QStringLiteral("rbCategorias"));
    QStringList categorias;
    for (const char *c : kCopCategorias) {
        categorias << QString::fromUtf8(c);
    }
    m_categorias = copLista(categorias, "lbCategorias", copiar);
    filasCopiar->addWidget(m_todos);
    filasCopiar->addWidget(m_porCategoria);
    filasCopiar->addWidget(m_categorias);
    filasInfo->addWidget(copiar);
    connect(m_porCategoria, &QRadioButton::toggled, this, [this] { habilita(); });
    agregaPagina(m_informacion, QString::fromUtf8(kCopInfoTitulo), QString::fromUtf8(kCopInfoDescripcion));
    setEncabezado(paginaEjecucion(), QStringLiteral("Presione aplicar para iniciar el proceso"), QString());
    advertencia()->setText(QString::fromUtf8(kCopAdvertencia));
    wizard().setBeforeMove([this](int &, bool &canMove) { antesDeMover(canMove); });
    setParametrosControl(m_fuente);
    habilita();
}

// Disabling a list leaves its ticks in place. Code that reads the ticks therefore has to look at
// the radio button first, as antesDeMover, textoHacia and textoCategorias do.
void WizSistCopiarConfiguracionCafeteria::habilita()
{
    // The choices are connected before every list exists.
    if (m_estaciones != nullptr && m_hacia.size() == std::size(kCopHacia)) {
        m_estaciones->setEnabled(m_hacia[2]->isChecked());
    }
    if (m_categorias != nullptr) {
        m_categorias->setEnabled(m_porCategoria->isChecked());
    }
}

// With rows A, B and C and ticks on A and C the result is "A, C". With no ticks it is an empty
// string, which antesDeMover uses as its test for a missing category.
QString WizSistCopiarConfiguracionCafeteria::marcadas(const QListWidget &lista)
{
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i) {
        if (lista.item(i)->checkState() == Qt::Checked) {
            textos << lista.item(i)->text();
        }
    }
    return textos.join(QStringLiteral(", "));
}

// canMove stays as it came unless a check fails, when the result of errorEnControl replaces it.
// Backward moves are not checked, so the user can leave an incomplete page.
void WizSistCopiarConfiguracionCafeteria::antesDeMover(bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        if (m_fuente->currentIndex() < 0) {
            canMove = errorEnControl(QString::fromUtf8(kCopSinFuente), m_fuente);
            return;
        }
        // The ticks matter only for option 2. The loop stops at the first ticked row whose text
        // equals the source; if it runs to the end, alguna tells whether there was a tick at all.
        if (m_hacia[2]->isChecked()) {
            bool alguna = false;
            for (int i = 0; i < m_estaciones->count(); ++i) {
                if (m_estaciones->item(i)->checkState() != Qt::Checked) {
                    continue;
                }
                alguna = true;
                if (m_estaciones->item(i)->text() == m_fuente->currentText()) {
                    canMove = errorEnControl(QString::fromUtf8(kCopFuenteIgual), m_estaciones);
                    return;
                }
            }
            if (!alguna) {
                canMove = errorEnControl(QString::fromUtf8(kCopSinDestino), m_estaciones);
            }
        }
    } else if (actual == m_informacion && m_porCategoria->isChecked() && marcadas(*m_categorias).isEmpty()) {
        // With m_todos chosen an unticked list is accepted, because textoCategorias then sends its
        // fixed text instead of the ticks.
        canMove = errorEnControl(QString::fromUtf8(kCopSinCategoria), m_categorias);
    }
}

// The last return serves option 2, whose ticks antesDeMover has already required. The text for
// option 0 is shorter than its label in kCopHacia, so the label cannot simply stand in for it.
QString WizSistCopiarConfiguracionCafeteria::textoHacia() const
{
    if (m_hacia[0]->isChecked()) {
        return QString::fromUtf8("Todas las cafeterías");
    }
    if (m_hacia[1]->isChecked()) {
        return QString::fromUtf8("Cafeterías registradas sin configuración");
    }
    return marcadas(*m_estaciones);
}

QString WizSistCopiarConfiguracionCafeteria::textoCategorias() const
{
    return m_porCategoria->isChecked() ? marcadas(*m_categorias) : QString::fromUtf8("Todas las categorías");
}

// Writes the same three values twice: under fixed keys in parameterList(), which ejecutarWizard
// hands over, and under readable captions in descripciones().
void WizSistCopiarConfiguracionCafeteria::cargaParametros()
{
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("De"), m_fuente->currentText());
    p.addString(QStringLiteral("Hacia"), textoHacia());
    p.addString(QStringLiteral("Categorias"), textoCategorias());
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Copiar configuración de"), m_fuente->currentText());
    d.addString(QString::fromUtf8("Copiar configuración hacia"), textoHacia());
    d.addString(QStringLiteral("Copiar datos en"), textoCategorias());
}

// Adds nothing to parameterList(), so cargaParametros must have filled it before. A missing
// launcher ends in an exception, not in a false result.
bool WizSistCopiarConfiguracionCafeteria::ejecutarWizard()
{
    if (m_arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    return m_arrancadores->arranca(QStringLiteral("ImportarCafeteria"), parameterList());
}

} // namespace cardo
