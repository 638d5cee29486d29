/*
 * Produces the configurations of the lookup-table screens by joining two sources: the table's
 * descriptor gives the caption, help and rights, and a list in this code gives special columns and
 * behaviour. Tables absent from that list get the five common columns. Special behaviour is
 * attached as callbacks for creating, connecting and deleting, so the screen class needs no
 * knowledge of single tables. Those callbacks and the data set source hold a reference to the data
 * module, which must outlive the configurations and the screens made from them.
 */
#include "tablas/widgets/pantallas_tablas.h"

#include "server_api/tablas/tablas_numeros.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/prioridad_ahorro_presta.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/vela_key_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace cardo {

namespace {

using PantallaColumnas = std::vector<std::pair<const char *, const char *>>;

// Used both as the default for tables without a special entry and as the base that
// pantallaCodigoMas extends.
PantallaColumnas pantallaCodigo()
{
    return {{"TB_CODIGO", "Código"},
            {"TB_ELEMENT", "Descripción"},
            {"TB_INGLES", "Inglés"},
            {"TB_NUMERO", "Número"},
            {"TB_TEXTO", "Texto"}};
}

// Puts the extra columns after the five common ones; with the subaccount the result has six,
// TB_SUB_CTA being the last.
PantallaColumnas pantallaCodigoMas(PantallaColumnas extra)
{
    PantallaColumnas c = pantallaCodigo();
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}

// "Fijar Prioridad" of the savings and loan type screens: the priorities dialog, made anew at
// every click (each show fetches the stored order again).
void pantallaFijarPrioridad(PantallaTabla &pantalla, DmTablas &dm)
{
    // The panel is created without a parent and handed to the screen through agregaPanel once it
    // is filled.
    auto *panel = new QWidget();
    panel->setFixedHeight(30);
    auto *boton = new QPushButton(QStringLiteral("Fijar Prioridad"), panel);
    boton->setObjectName(QStringLiteral("Prioridad"));
    boton->setToolTip(QString::fromUtf8("Fijar Prioridades de Ahorros y Préstamos"));
    boton->setGeometry(2, 2, 120, 26);
    pantalla.agregaPanel(panel);
    // The screen is the context object, so the connection ends with it. The dialog lives on the
    // stack and is gone when the modal run returns, so nothing is kept between clicks.
    QObject::connect(boton, &QPushButton::clicked, &pantalla, [&dm] {
        PrioridadAhorroPresta dialogo(dm);
        ejecutaModal(dialogo);
    });
}

// The selector is not stored anywhere but found by its object name, which must stay equal to the
// one given in pantallaCreaEstado. The result is null on a screen without it.
VelaKeyLookup *pantallaEstado(PantallaTabla &pantalla)
{
    return pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look"));
}

// Only the municipalities of the chosen state (all of them without one).
void pantallaFiltraEstado(PantallaTabla &pantalla)
{
    VelaClientDataSet *ds = pantalla.tabla();
    VelaKeyLookup *estado = pantallaEstado(pantalla);
    if (ds == nullptr || estado == nullptr) {
        return;
    }
    const QString llave = estado->llave();
    // Switched off before the text changes, and left off when the key is empty. A key of 19 gives
    // TB_ENTIDAD = '19'.
    ds->setFiltered(false);
    if (!llave.isEmpty()) {
        ds->setFilter(QStringLiteral("TB_ENTIDAD = '%1'").arg(llave));
        ds->setFiltered(true);
    }
}

// "Estado:" of the municipalities screen, which shows the municipalities of one state (initially
// the company's).
void pantallaCreaEstado(PantallaTabla &pantalla)
{
    auto *panel = new QWidget();
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(4, 2, 4, 2);
    fila->addWidget(new QLabel(QStringLiteral("Estado:"), panel));
    auto *estado = new VelaKeyLookup(panel);
    estado->setObjectName(QStringLiteral("ESTADO_look"));
    estado->setWidthLlave(60);
    estado->setOpcional(true);
    fila->addWidget(estado, 1);
    // The selector can be found by pantallaEstado only while it is among the screen's descendants,
    // so the panel has to be added before any code looks for it.
    pantalla.agregaPanel(panel);
    // The filter goes first, so that the refresh works on the chosen state. Capturing the screen
    // by reference is sound because it is also the context object: the connection does not outlive
    // it.
    QObject::connect(estado, &VelaKeyLookup::validKey, &pantalla, [&pantalla] {
        pantallaFiltraEstado(pantalla);
        pantalla.doRefresh();
    });
}

// Counterpart of pantallaCreaEstado at connect time: gives the selector its list of states and, if
// needed, its first value. Without a selector it does nothing.
void pantallaConectaEstado(PantallaTabla &pantalla, DmTablas &dm)
{
    VelaKeyLookup *estado = pantallaEstado(pantalla);
    if (estado == nullptr) {
        return;
    }
    estado->setLookupDataset(dm.lookup(QStringLiteral("cdsEstado")));
    // A key already present is kept, so connecting again does not undo the user's choice. The
    // global callback may be unset, and then the selector stays empty and no filter is applied.
    if (estado->llave().isEmpty() && dm.contexto().global) {
        estado->setLlave(dm.contexto().global(DmTablas::kGlobalEstadoEmpresa));
        pantallaFiltraEstado(pantalla);
    }
}

// The screens with columns or behaviour of their own; the data set, caption, help context and
// rights come from the table's descriptor.
std::vector<ConfigPantallaTabla> pantallaPropias(DmTablas &dm)
{
    // The entries leave out caption, help and rights, because pantallaDeDescriptor overwrites
    // these three. A value written here for one of them would have no effect. The order of the
    // entries does not set the order of the screens.
    std::vector<ConfigPantallaTabla> c;
    for (const char *nivel : {"cdsNivel1", "cdsNivel2", "cdsNivel3", "cdsNivel4", "cdsNivel5", "cdsNivel6",
                              "cdsNivel7", "cdsNivel8", "cdsNivel9"}) {
        c.push_back({.dataSet = nivel, .columnas = pantallaCodigoMas({{"TB_SUB_CTA", "Subcuenta"}})});
    }
    // Both screens get the same button, since one dialog orders savings and loan types together.
    for (const char *tipo : {"cdsTAhorro", "cdsTPresta"}) {
        c.push_back({.dataSet = tipo, .columnas = pantallaCodigo(), .alCrear = [&dm](PantallaTabla &p) {
                         pantallaFijarPrioridad(p, dm);
                     }});
    }
    c.push_back({.dataSet = "cdsMonedas",
                 .columnas = {{"TB_CODIGO", "Código"},
                              {"TB_ELEMENT", "Descripción"},
                              {"TB_INGLES", "Inglés"},
                              {"TB_VALOR", "Valor"}}});
    // A dated table: its search is off, and a callback runs the module's minimum-wage check on a
    // delete.
    c.push_back({.dataSet = "cdsSalMin",
                 .columnas = {{"SM_FEC_INI", "Fecha"},
                              {"SM_ZONA_A", "Zona 'A'"},
                              {"SM_ZONA_B", "Zona 'B'"},
                              {"SM_ZONA_C", "Zona 'C'"}},
                 .buscar = false,
                 .alBorrar = [&dm](PantallaTabla &) { dm.mensajeErrorValidacionSalario(); }});
    c.push_back({.dataSet = "cdsLeyIMSS",
                 .columnas = {{"SS_INICIAL", "Fecha"},
                              {"SS_L_A1061", "Tope EyM"},
                              {"SS_L_IV", "Tope IV"},
                              {"SS_P_A1061", "Cuota Fija"},
                              {"SS_P_A1062", "Excedente Pat"},
                              {"SS_P_A107", "Dinero Pat"},
                              {"SS_P_A25", "Gastos Pat"},
                              {"SS_P_SAR", "Retiro"},
                              {"SS_P_GUARD", "Guarderías"},
                              {"SS_P_IV", "IV Pat"},
                              {"SS_P_CV", "CV Pat"},
                              {"SS_P_INFO", "INFONAVIT"},
                              {"SS_O_A1062", "Excedente Emp"},
                              {"SS_O_A107", "Dinero Emp"},
                              {"SS_O_A25", "Gastos Emp"},
                              {"SS_O_IV", "IV Emp"},
                              {"SS_O_CV", "CV Emp"}},
                 .buscar = false});
    c.push_back(
        {.dataSet = "cdsNumericas",
         .columnas = {{"NU_CODIGO", "Número"}, {"NU_DESCRIP", "Descripción"}, {"NU_INGLES", "Inglés"}}});
    c.push_back({.dataSet = "cdsGradosRiesgo",
                 .columnas = {{"RI_CLASE", "Clase"},
                              {"RI_GRADO", "Grado"},
                              {"RI_INDICE", "Indice"},
                              {"RI_PRIMA", "Prima"}},
                 .buscar = false});
    c.push_back({.dataSet = "cdsTipoCambio",
                 .columnas = {{"TC_FEC_INI", "Fecha Inicial"},
                              {"TC_MONTO", "Monto"},
                              {"TC_NUMERO", "Número"},
                              {"TC_TEXTO", "Texto"}},
                 .buscar = false});
    c.push_back({.dataSet = "cdsMunicipios",
                 .columnas = {{"TB_CODIGO", "Código"},
                              {"TB_ELEMENT", "Descripción"},
                              {"ENTIDAD_TXT", "Estado"},
                              {"TB_INGLES", "Inglés"},
                              {"TB_NUMERO", "Número"},
                              {"TB_TEXTO", "Texto"}},
                 .alCrear = pantallaCreaEstado,
                 .alConectar = [&dm](PantallaTabla &p) { pantallaConectaEstado(p, dm); }});
    c.push_back({.dataSet = "cdsBancos",
                 .columnas = {{"TB_CODIGO", "Código"},
                              {"TB_ELEMENT", "Descripción"},
                              {"TB_NOMBRE", "Nombre o Razón Social"},
                              {"TB_SAT_BAN", "Número SAT"},
                              {"TB_INGLES", "Inglés"}}});
    c.push_back({.dataSet = "cdsTNacComp",
                 .columnas = {{"TN_CODIGO", "Código"},
                              {"TN_TITULO", "Título"},
                              {"TN_COMITE", "Comité"},
                              {"TN_FEC_APR", "Fecha Aprobación"},
                              {"TN_NIVEL", "Nivel"}}});
    for (const char *sat : {"cdsTipoContratoSat", "cdsTipoJornadaSat", "cdsRiesgosPuestoSat"}) {
        c.push_back({.dataSet = sat,
                     .columnas = {{"TB_CODIGO", "Código"},
                                  {"TB_ELEMENT", "Descripción"},
                                  {"TB_COD_SAT", "Código SAT"},
                                  {"TB_INGLES", "Inglés"}}});
    }
    c.push_back({.dataSet = "cdsUma",
                 .columnas = {{"UM_FEC_INI", "Fecha"},
                              {"UM_VALOR", "Diario"},
                              {"UM_VALOR_MENSUAL", "Mensual"},
                              {"UM_VALOR_ANUAL", "Anual"},
                              {"UM_FDESC", "Factor de descuento"}},
                 .buscar = false});
    return c;
}

// Merges the two sources. It starts from the plain code table, replaces it by the special entry if
// there is one, and then lays the descriptor's values on top.
ConfigPantallaTabla pantallaDeDescriptor(DmTablas &dm, const DescriptorTabla &t,
                                         const std::vector<ConfigPantallaTabla> &propias)
{
    ConfigPantallaTabla config{.dataSet = t.dataSet, .columnas = pantallaCodigo()};
    for (const ConfigPantallaTabla &p : propias) {
        // Going through string_view compares the characters, not the addresses. The first match
        // wins, so a second entry for the same data set would be ignored.
        if (std::string_view(p.dataSet) == t.dataSet) {
            config = p;
            break;
        }
    }
    // These lines must come after the loop, because a match replaces the whole configuration,
    // including the fields set here.
    config.caption = t.caption;
    config.ayuda = t.ayuda;
    config.derecho = t.derecho;
    // Makes the screen take its data set from this module instance. Only a reference is captured,
    // so the module has to exist as long as the configuration or any copy of it is in use.
    config.fuente = [&dm](const QString &dataSet) { return dm.dataSet(dataSet); };
    return config;
}

} // namespace

std::vector<ConfigPantallaTabla> configuracionesTablas(DmTablas &dm)
{
    // Built once and reused for all the descriptors of the loop.
    const std::vector<ConfigPantallaTabla> propias = pantallaPropias(dm);
    std::vector<ConfigPantallaTabla> todas;
    for (const DescriptorTabla &t : descriptoresTablas()) {
        // An empty form class means the table has no screen and is left out. The screens come out
        // in the order of the descriptors.
        if (*t.clase != '\0') {
            todas.push_back(pantallaDeDescriptor(dm, t, propias));
        }
    }
    return todas;
}

// Applies the same rule as the full list, so both agree on which tables have a screen. An unknown
// data set and a table without a form class both give an empty result, which callers must check.
std::optional<ConfigPantallaTabla> configPantallaTabla(DmTablas &dm, const QString &dataSet)
{
    const DescriptorTabla *t = descriptorTabla(dataSet.toStdString());
    if (t == nullptr || *t->clase == '\0') {
        return std::nullopt;
    }
    // Builds the whole list of special entries to pick at most one; for many tables,
    // configuracionesTablas does this work only once.
    return pantallaDeDescriptor(dm, *t, pantallaPropias(dm));
}

} // namespace cardo
