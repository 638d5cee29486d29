/*
 * Lays out the human resources settings on two tabs, general and incidents, creating each
 * setting's control by its number through creaGlobal. There is no load or save step here; the
 * controls are left to BaseGlobal, and the number is what ties a control to its setting. After the
 * page is shown, formShow locks the report template controls for users who lack that right. It
 * finds most of them by object name, so the names given or implied while building must stay in
 * step with it.
 */
#include "settings/widgets/global_recursos.h"

#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

// The right, on the page's index, to change where the report templates come from.
static constexpr int kGlobalRecursosDerechoPlantillas = 256;

// Returns the box and, through forma, its new form layout. The constructor passes the same f again
// and again, so agregaFila writes into the group created last: a group's rows must be added before
// the next call. The box is not placed anywhere yet; the caller adds it to a column or row.
static QGroupBox *globalRecursosGrupo(const QString &titulo, QWidget *parent, QFormLayout *&forma)
{
    auto *grupo = new QGroupBox(titulo, parent);
    forma = new QFormLayout(grupo);
    return grupo;
}

GlobalRecursos::GlobalRecursos(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalRecursos"));
    setWindowTitle(QStringLiteral("Recursos Humanos"));
    setIndexDerechos(491);
    setHelpContext(65104);
    auto *raiz = new QVBoxLayout(areaCliente());
    auto *tabs = new QTabWidget(areaCliente());
    tabs->setObjectName(QStringLiteral("Paginas"));
    raiz->addWidget(tabs);

    // ---- Generales ----
    auto *generales = new QWidget(tabs);
    auto *colGenerales = new QVBoxLayout(generales);
    QFormLayout *f = nullptr;
    QGroupBox *g = globalRecursosGrupo(QStringLiteral("IMSS"), generales, f);
    auto *guia = creaGlobal<VelaEdit>(11, g);
    guia->setMaxLength(5);
    guia->setMaximumWidth(80);
    agregaFila(f, QStringLiteral("Numero de &guía IMSS:"), guia);
    auto *zonas = creaGlobal<VelaEdit>(44, g);
    zonas->setMaxLength(3);
    zonas->setMaximumWidth(80);
    agregaFila(f, QStringLiteral("&Zonas geográficas:"), zonas);
    colGenerales->addWidget(g);

    g = globalRecursosGrupo(QStringLiteral("Configuración"), generales, f);
    agregaFila(f, QStringLiteral("Empresa de &selección de personal:"), creaGlobal<VelaKeyLookup>(179, g));
    agregaFila(f, QStringLiteral("Conservar el tamaño original de las fotos:"),
               creaGlobal<QCheckBox>(229, g));
    agregaFila(f, QStringLiteral("Usar validación de estatus de tablas y catálogos:"),
               creaGlobal<QCheckBox>(291, g));
    // The nested group needs its own layout variable. f must go on pointing at the outer group,
    // because the nested box is added to it as a row further down; reusing f would make the box a
    // row of itself.
    QFormLayout *fp = nullptr;
    QGroupBox *plantillas = globalRecursosGrupo(QStringLiteral("Plantillas"), g, fp);
    auto *filaDirectorio = new QWidget(plantillas);
    auto *hDirectorio = new QHBoxLayout(filaDirectorio);
    hDirectorio->setContentsMargins(0, 0, 0, 0);
    auto *directorio = creaGlobal<VelaEdit>(61, filaDirectorio);
    directorio->setMinimumWidth(260);
    auto *buscaDir = new QPushButton(QStringLiteral("..."), filaDirectorio);
    // formShow looks the button up by this exact name.
    buscaDir->setObjectName(QStringLiteral("BuscaDirectorio61"));
    buscaDir->setToolTip(QStringLiteral("Buscar Directorio"));
    buscaDir->setFixedWidth(28);
    hDirectorio->addWidget(directorio, 1);
    hDirectorio->addWidget(buscaDir);
    // The label is kept for formShow, which greys it with its field. Its buddy is the edit and not
    // the row's container, so the shortcut in the caption leads to the text.
    m_etiquetaDirectorio = agregaFila(fp, QStringLiteral("&Directorio reportes:"), filaDirectorio);
    m_etiquetaDirectorio->setBuddy(directorio);
    agregaFila(fp, QStringLiteral("Usar Plantillas del Servidor:"), creaGlobal<QCheckBox>(344, plantillas));
    f->addRow(plantillas);
    // Both pointers are captured by value; the edit is a child of the page and lives as long as
    // the button that uses it.
    connect(buscaDir, &QPushButton::clicked, this,
            [this, directorio] { directorio->setText(buscaDirectorio(directorio->text())); });
    colGenerales->addWidget(g);

    g = globalRecursosGrupo(QStringLiteral(" Status empleado "), generales, f);
    agregaFila(f, QStringLiteral("&Mostrar status del empleado al día:"), creaGlobal<QCheckBox>(190, g));
    auto *formula = creaGlobal<VelaEdit>(191, g);
    formula->setMaxLength(255);
    agregaFila(f, QStringLiteral("&Fórmula para empleados activos:"), formula);
    colGenerales->addWidget(g);

    g = globalRecursosGrupo(QStringLiteral("Alta de empleados"), generales, f);
    agregaFila(f, QStringLiteral("&Usar validaciones de organigrama (Plazas):"),
               creaGlobal<QCheckBox>(128, g));
    auto *repetidos = creaGlobal<VelaKeyCombo>(168, g);
    // Entries are written as code=caption. The codes belong to this setting alone: blocking is P
    // here but E in the minimum wage list below, so the lists cannot be swapped or shared.
    repetidos->setLista({QStringLiteral("N=No validar"), QStringLiteral("S=Validar con advertencia"),
                         QStringLiteral("P=Validar impidiendo alta")});
    agregaFila(f, QStringLiteral("Validar &repetidos en alta de empleados:"), repetidos);
    colGenerales->addWidget(g);

    // An empty title gives a plain frame around the remaining validations.
    g = globalRecursosGrupo(QString(), generales, f);
    auto *salarioMinimo = creaGlobal<VelaKeyCombo>(331, g);
    salarioMinimo->setLista({QStringLiteral("N=No aplica"),
                             QStringLiteral("S=Mostrar advertencia en Alta y Cambio de salario"),
                             QStringLiteral("E=Restringir en Alta y Cambio de salario")});
    agregaFila(f, QStringLiteral("Validación de &captura menor al salario mínimo:"), salarioMinimo);
    agregaFila(f, QStringLiteral("No validar &bajas extemporáneas:"), creaGlobal<QCheckBox>(227, g));
    agregaFila(f, QStringLiteral("Va&lidar políticas para otorgar préstamos:"),
               creaGlobal<QCheckBox>(246, g));
    agregaFila(f, QStringLiteral("Actualizar factor integración salarios topados:"),
               creaGlobal<QCheckBox>(298, g));
    agregaFila(f, QStringLiteral("Validación de RFC contra el SAT:"), creaGlobal<QCheckBox>(342, g));
    // The group's spare check box holds no setting: hidden, without a caption.
    auto *libre = new QCheckBox(g);
    libre->setObjectName(QStringLiteral("CheckLibre"));
    libre->setText(QString());
    // Without this the box would appear with its parent, at the corner of the group, since it is
    // in no layout.
    libre->setVisible(false);
    colGenerales->addWidget(g);
    colGenerales->addStretch(1);
    tabs->addTab(generales, QStringLiteral("Generales"));

    // ---- Incidencias ----
    auto *incidencias = new QWidget(tabs);
    auto *colIncidencias = new QVBoxLayout(incidencias);
    g = globalRecursosGrupo(QStringLiteral("Permisos"), incidencias, f);
    agregaFila(f, QStringLiteral("Capturar permiso con días hábiles:"), creaGlobal<QCheckBox>(305, g));
    colIncidencias->addWidget(g);
    g = globalRecursosGrupo(QStringLiteral("Incapacidades"), incidencias, f);
    auto *incapacidad = creaGlobal<VelaKeyLookup>(306, g);
    // The lookup takes its choices from the table named here.
    usaTabla(incapacidad, "cdsIncidencias");
    agregaFila(f, QStringLiteral("Incidencia de incapacidad general:"), incapacidad);
    colIncidencias->addWidget(g);
    g = globalRecursosGrupo(QStringLiteral("Vacaciones"), incidencias, f);
    auto *valorDias = creaGlobal<VelaKeyCombo>(127, g);
    // This combo and the next use shared fixed lists, unlike the ones above that spell out their
    // own entries.
    valorDias->setListaFija(ListasFijas::lfValorDiasVacaciones);
    agregaFila(f, QStringLiteral("Valor de días en &vacaciones:"), valorDias);
    auto *plan = creaGlobal<VelaKeyCombo>(192, g);
    plan->setListaFija(ListasFijas::lfPagoPlanVacacion);
    agregaFila(f, QStringLiteral("&Plan de vacaciones ( Días de pago ):"), plan);
    agregaFila(f, QStringLiteral("Mostrar saldo de vacaciones en expediente:"),
               creaGlobal<QCheckBox>(296, g));
    auto *vencimiento = creaGlobal<VelaNumero>(297, g);
    vencimiento->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    agregaFila(f, QStringLiteral("Vencimiento de vacaciones:"), vencimiento);
    colIncidencias->addWidget(g);
    colIncidencias->addStretch(1);
    tabs->addTab(incidencias, QStringLiteral("Incidencias"));
}

// Applies the template right after the base class has done its own work on showing. It only
// disables and never enables, so whatever the base class has locked stays locked.
void GlobalRecursos::formShow()
{
    BaseGlobal::formShow();
    if (!tieneDerechoPagina(kGlobalRecursosDerechoPlantillas)) {
        // Controls made by creaGlobal are found as "Global" plus their number: 344 is "Global344".
        // findChild searches nested children too, so the depth of the groups does not matter. The
        // result is used without a null check, so renumbering or removing one of these controls
        // means changing this list as well.
        for (const char *nombre : {"Global344", "Global61", "BuscaDirectorio61"}) {
            findChild<QWidget *>(QString::fromLatin1(nombre))->setEnabled(false);
        }
        m_etiquetaDirectorio->setEnabled(false);
    }
}

} // namespace cardo
