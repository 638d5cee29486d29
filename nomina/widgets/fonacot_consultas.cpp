/*
 * Builds the Fonacot query screens over DmNomina: a bar that picks month, year, legal entity and
 * type, the month's totals, one employee's month, and the summary of a schedule import. A choice
 * in the bar goes through aplica(), which writes it to the payroll context and then calls the
 * virtual alCambiar(), where a screen decides what to read again. The bar is filled back from that
 * context under the m_mostrando flag, so filling it is not taken for a choice. The totals screen
 * also shares todasLasRazones with the data module and has to keep it in step with the blank legal
 * entity.
 */
#include "nomina/widgets/fonacot_consultas.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/campos_lectura.h"
#include "ui/forms/salida_forma.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/state_combo_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

using Campos = std::vector<std::pair<const char *, const char *>>;

const char *const kFonPanelMes = "Mes:";
const char *const kFonPanelMesHint = "Mes Activo Para el IMSS";
const char *const kFonPanelAnio = "Año:";
const char *const kFonPanelAnioHint = "Año Activo Para El IMSS";
const char *const kFonPanelRazon = "Razón Social:";
const char *const kFonPanelRazonHint = "Razón Social Activa";
const char *const kFonPanelTipo = "Tipo:";
const char *const kFonPanelTipoHint = "Tipo de Liquidación Activa para el IMSS";
const char *const kFonPanelCambiarAnio = "Cambiar año";
// Starts with the separator because the other entries read "code = name"; this one has an empty
// code in front, and its item data is an empty string too.
const char *const kFonPanelTodas = " = Todas";

const char *const kFonTotCaption = "Totales de Fonacot";
const char *const kFonTotNoAgregar = "No Se Puede Agregar A Los Totales De Fonacot";
const char *const kFonTotNoModificar = "No Se Pueden Modificar Los Totales De Fonacot";
const char *const kFonTotNoBorrar = "No tiene Permiso para Borrar Registros";
const char *const kFonTotNoImprimir = "No tiene Permiso para Imprimir Registros";
const char *const kFonTotSinTipo = "No ha definido el Tipo de préstamo Fonacot en Globales de Nómina.";
const char *const kFonTotImprimir = "¿ Desea Imprimir La Pantalla %1 ?";
const char *const kFonTotExportar = "¿ Desea exportar a excel la información de %1 ?";
const char *const kFonTotSinGrid = "La Pantalla %1 no Contiene Ningún Grid para Exportar";
const char *const kFonTotCierra = "Cerrar cálculo Fonacot";
const char *const kFonTotAbre = "Abrir cálculo Fonacot";
const char *const kFonTotNoAplica = "No aplica";
constexpr int kFonTotAyuda = 30311;
constexpr int kFonEmpAyuda = 370000;
constexpr int kFonGlobalTipoPrestamo = 211;
constexpr int kFonGlobalCedulaMensual = 328;
constexpr int kFonDerechoEmpleado = 590;
// The rights double from 2 to 16, so these are mask values and not consecutive numbers; they go as
// the bit argument of fonDerecho().
constexpr int kFonBitBorrar = 2;
constexpr int kFonBitImprimir = 4;
constexpr int kFonBitCerrar = 8;
constexpr int kFonBitAbrir = 16;
// At this share of the required payment or below, the percentage is drawn in red.
constexpr double kFonPorcentajeAlerta = 90.0;

// Field and caption pairs for the summary page used when the monthly schedule global is off. The
// fields also appear in kFonTotResumen, which words some captions differently and adds
// FT_DIFERENCIAS.
const Campos kFonTotResumen2017 = {{"FT_RETENC", "Tot. Retención Mensual:"},
                                   {"FT_AJUSTE", "Total Ajuste:"},
                                   {"FT_CUANTOS", "Créditos:"},
                                   {"FT_TAJUST", "T. Préstamo Ajuste:"},
                                   {"FT_INCAPA", "Incapacidades:"},
                                   {"FT_EMPLEAD", "Empleados:"},
                                   {"FT_BAJAS", "Bajas:"},
                                   {"FT_STATUS", "Status de cálculo:"},
                                   {"FT_NOMINA", "Tot. Retención x Nómina:"},
                                   {"FT_PORCENTAJE", "% de pago a reportar:"}};
const Campos kFonTotResumen = {{"FT_RETENC", "Pago requerido:"},
                               {"FT_AJUSTE", "Total ajuste:"},
                               {"FT_CUANTOS", "Créditos:"},
                               {"FT_TAJUST", "Tipo préstamo ajuste:"},
                               {"FT_INCAPA", "Empleados con incapacidad:"},
                               {"FT_EMPLEAD", "Empleados:"},
                               {"FT_BAJAS", "Empleados de baja:"},
                               {"FT_STATUS", "Status de cálculo:"},
                               {"FT_NOMINA", "Retención de nómina:"},
                               {"FT_PORCENTAJE", "% de pago a reportar:"},
                               {"FT_DIFERENCIAS", "Diferencias:"}};
// This table and kFonTotMotivos are shown over the same source, so the two groups display
// different fields of one data set. "Total" here and "SubTotal" there are separate fields,
// although both are captioned "Total:".
const Campos kFonTotDiferencias = {{"BajaIMSS", "Bajas:"},
                                   {"Incapacidad", "Incapacidades:"},
                                   {"Otro", "Otro:"},
                                   {"Total", "Total:"},
                                   {"PrestamoCancelado", "Préstamos cancelados:"},
                                   {"PagoMas", "Pago de más:"},
                                   {"PagoMenos", "Pago de menos:"}};
const Campos kFonTotMotivos = {{"PagoDirecto", "Pago directo en Fonacot:"},
                               {"Confirmacion", "Confirmación de Fonacot:"},
                               {"Ausente", "Ausente en cédula:"},
                               {"CanceladoOtro", "Otro:"},
                               {"SubTotal", "Total:"}};
// Decides which columns are visible and how they are captioned, not their order. The order comes
// from the list in muestraDetalle(), so a column added here has to be added there as well.
const Campos kFonTotColumnas = {
    {"CB_CODIGO", "Empleado"},      {"PRETTYNAME", "Nombre"},           {"PR_REFEREN", "Número de crédito"},
    {"PF_PAGO", "Monto en cédula"}, {"FC_NOMINA", "Retenido en CARDO"}, {"FC_AJUSTE", "Ajuste"},
    {"DIFERENCIA", "Diferencia"},   {"FE_IN_DESC", "Incidencia"},       {"PR_STATUS", "Estatus del préstamo"},
    {"PR_FON_MOT", "Motivo"}};

const char *const kFonEmpCaption = "Fonacot: Totales por Empleado";
const char *const kFonEmpNoAgregar = "No se puede agregar el historial de pagos Fonacot";
const char *const kFonEmpNoBorrar = "No se puede borrar el historial de pagos Fonacot";
const char *const kFonEmpNoModificar = "No se puede modificar el historial de pagos Fonacot";

// The context's callbacks may be unset. A missing one reads as false, which for the monthly
// schedule global means the older summary page and captions.
bool fonGlobalBooleano(const DmNomina &dm, int global)
{
    return dm.contexto().globalBooleano && dm.contexto().globalBooleano(global);
}

bool fonDerecho(int indice, int bit)
{
    return ServiciosForma::actuales().derecho(indice, bit);
}

// A group of read-only values over the source, the amounts to the right.
QGroupBox *fonGrupo(DataSource *fuente, const Campos &campos, int columnas, QWidget *parent,
                    const QString &titulo, const char *nombre,
                    const std::function<void(VelaDBTextBox &, const char *)> &ajusta = {})
{
    auto *grupo = new QGroupBox(titulo, parent);
    grupo->setObjectName(QString::fromLatin1(nombre));
    auto *dentro = new QVBoxLayout(grupo);
    dentro->setContentsMargins(0, 0, 0, 0);
    // The inner lambda holds a reference to the ajusta parameter, so it may be called only while
    // fonGrupo() is still running and must not be stored for later.
    dentro->addWidget(
        creaCamposLectura(fuente, campos, columnas, grupo, [&ajusta](VelaDBTextBox &t, const char *c) {
            // The common alignment is set before ajusta runs, so a caller's adjustment has the
            // last word.
            t.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The default argument is an empty std::function, and calling it unchecked would throw
            // std::bad_function_call.
            if (ajusta) {
                ajusta(t, c);
            }
        }));
    return grupo;
}

// Hides every field first and then shows the listed ones, so a field the server adds stays hidden
// until it gets a caption in the table. A listed name that the data set lacks is skipped silently.
// The data set must already have its fields, so this is called after connecting.
void fonColumnas(ClientDataSet &ds, const Campos &columnas)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

} // namespace

// ---- The base screen ----

BaseGridLecturaFonacot::BaseGridLecturaFonacot(DmNomina &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_fuente(new DataSource(this))
{
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("IMSSPanel"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    // Puts the label in the row just before its control, so the order of these calls is the order
    // on screen. The buddy link ties the label to the control it describes.
    const auto etiqueta = [&](QWidget *control, const char *texto, const char *hint) {
        control->setToolTip(QString::fromUtf8(hint));
        auto *label = new QLabel(QString::fromUtf8(texto), panel);
        label->setBuddy(control);
        fila->addWidget(label);
        fila->addWidget(control);
    };
    m_mes = new StateComboBox(panel);
    m_mes->setObjectName(QStringLiteral("IMSSMesCB"));
    m_mes->offset = 1;
    m_mes->setListaFija(ListasFijas::lfMeses);
    m_mes->setMaxVisibleItems(12);
    m_mes->setMinimumWidth(110);
    etiqueta(m_mes, kFonPanelMes, kFonPanelMesHint);
    m_anio = new StateComboBox(panel);
    m_anio->setObjectName(QStringLiteral("IMSSAnioCB"));
    m_anio->setEditable(true);
    m_anio->offset = 1994;
    m_anio->maxItems = 10;
    m_anio->setMinimumWidth(70);
    etiqueta(m_anio, kFonPanelAnio, kFonPanelAnioHint);
    m_yearUp = new QToolButton(panel);
    m_yearUp->setObjectName(QStringLiteral("IMSSYearUp"));
    m_yearUp->setArrowType(Qt::UpArrow);
    m_yearUp->setToolTip(QString::fromUtf8(kFonPanelCambiarAnio));
    m_yearDown = new QToolButton(panel);
    m_yearDown->setObjectName(QStringLiteral("IMSSYearDown"));
    m_yearDown->setArrowType(Qt::DownArrow);
    m_yearDown->setToolTip(QString::fromUtf8(kFonPanelCambiarAnio));
    fila->addWidget(m_yearUp);
    fila->addWidget(m_yearDown);
    m_razon = new QComboBox(panel);
    m_razon->setObjectName(QStringLiteral("IMSSPatronCB"));
    m_razon->setMinimumWidth(240);
    m_razon->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    etiqueta(m_razon, kFonPanelRazon, kFonPanelRazonHint);
    m_tipo = new StateComboBox(panel);
    m_tipo->setObjectName(QStringLiteral("IMSSTipoCB"));
    m_tipo->setListaFija(ListasFijas::lfTipoLiqIMSS);
    m_tipo->setMinimumWidth(130);
    etiqueta(m_tipo, kFonPanelTipo, kFonPanelTipoHint);
    fila->addStretch(1);

    m_panelSuperior = new QWidget(areaCliente());
    m_panelSuperior->setObjectName(QStringLiteral("PanelSuperior"));
    // The cast is unchecked and relies on the base class giving the client area a QVBoxLayout.
    // Positions 0 and 1 put the selector bar on top and the upper panel right below it, ahead of
    // what the base already laid out.
    auto *layout = static_cast<QVBoxLayout *>(areaCliente()->layout());
    layout->insertWidget(0, panel);
    layout->insertWidget(1, m_panelSuperior);

    // Makes one lookup callback per selector. While the bar is being filled it returns without
    // touching ok. Otherwise ok is set before aplica(), which handles its own errors, so a failing
    // change does not turn the chosen value down in the combo.
    const auto alElegir = [this](Selector selector) {
        return [this, selector](bool &ok) {
            if (m_mostrando) {
                return;
            }
            ok = true;
            aplica(selector);
        };
    };
    m_mes->onLookUp = alElegir(Selector::Mes);
    m_anio->onLookUp = alElegir(Selector::Anio);
    m_tipo->onLookUp = alElegir(Selector::Tipo);
    // QComboBox emits activated for the user's choice and not for setCurrentIndex(). It is also
    // emitted when the current entry is picked again, so choosing the same legal entity once more
    // applies it and reads again.
    connect(m_razon, &QComboBox::activated, this, [this] {
        if (!m_mostrando) {
            aplica(Selector::Razon);
        }
    });
    connect(m_yearUp, &QToolButton::clicked, this, [this] { cambiaAnio(1); });
    connect(m_yearDown, &QToolButton::clicked, this, [this] { cambiaAnio(-1); });
    // A change in the main source sets the bar again from the context, including the legal entity.
    // A screen that wants the blank entry shown therefore has to select it after its reads.
    connect(m_fuente, &DataSource::dataChanged, this, [this] { muestraActivos(); });
}

BaseGridLecturaFonacot::~BaseGridLecturaFonacot() = default;

// Rebuilds the legal entity list from the context, with the blank entry at position 0, and selects
// the active one. If the active code is no longer listed, the combo falls back to the blank entry
// and the context is cleared too, so that both agree.
void BaseGridLecturaFonacot::llenaRazonesSociales()
{
    const ContextoNomina &c = m_dm.contexto();
    // Without a callback the list is empty, and the combo then holds just the blank entry.
    const std::vector<std::pair<QString, QString>> razones =
        c.razonesSociales ? c.razonesSociales() : std::vector<std::pair<QString, QString>>();
    m_mostrando = true;
    m_razon->clear();
    m_razon->addItem(QString::fromUtf8(kFonPanelTodas), QString());
    for (const auto &[codigo, nombre] : razones) {
        m_razon->addItem(codigo + QStringLiteral(" = ") + nombre, codigo);
    }
    // The popup shows up to 12 rows. With 5 entities the count is 6 and all fit; with 40 it is 41
    // and the popup scrolls.
    m_razon->setMaxVisibleItems(std::clamp(m_razon->count(), 1, 12));
    const QString activa = c.razonSocial ? c.razonSocial() : QString();
    // An empty code goes straight to position 0. For another code findData() gives -1 when it is
    // absent; the next line turns that into 0, while posicion keeps the -1 for the test below.
    const int posicion = activa.isEmpty() ? 0 : m_razon->findData(activa);
    m_razon->setCurrentIndex(std::max(posicion, 0));
    m_mostrando = false;
    if (posicion < 0 && c.setRazonSocial) {
        c.setRazonSocial(QString());
    }
}

// Changes only what the combo shows; neither the context nor todasLasRazones is touched. The list
// stays empty until showEvent() fills it, and index -1 covers a call made before that.
void BaseGridLecturaFonacot::seleccionaTodas()
{
    m_mostrando = true;
    m_razon->setCurrentIndex(m_razon->count() > 0 ? 0 : -1);
    m_mostrando = false;
}

// Gives an empty string both for the blank entry and for no selection, so callers treat the two
// alike as all legal entities.
QString BaseGridLecturaFonacot::razonElegida() const
{
    return m_razon->currentIndex() >= 0 ? m_razon->currentData().toString() : QString();
}

void BaseGridLecturaFonacot::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    // The list has to be filled before muestraActivos(), which looks the active code up in it. An
    // error from the context's callbacks is reported here and does not leave the event handler.
    atrapaError(windowTitle(), [this] {
        llenaRazonesSociales();
        muestraActivos();
    });
}

// Copies the context's values into the bar. Unlike llenaRazonesSociales(), a legal entity that is
// not in the list leaves the current selection alone and does not clear the context.
void BaseGridLecturaFonacot::muestraActivos()
{
    const ContextoNomina &c = m_dm.contexto();
    m_mostrando = true;
    m_anio->setValorEntero(m_dm.imssYear());
    m_mes->setIndice(m_dm.imssMes());
    // An unset callback selects index 0 of the type list.
    m_tipo->setIndice(c.imssTipo ? c.imssTipo() : 0);
    const QString activa = c.razonSocial ? c.razonSocial() : QString();
    const int posicion = activa.isEmpty() ? 0 : m_razon->findData(activa);
    if (posicion >= 0) {
        m_razon->setCurrentIndex(posicion);
    }
    m_mostrando = false;
}

// Steps from the text in the combo, not from the context, so a year typed but not yet applied
// counts: with 2019 typed, the up arrow gives 2020. Text that is not a number falls back to the
// context's year before delta is added.
void BaseGridLecturaFonacot::cambiaAnio(int delta)
{
    bool ok = false;
    const int actual = m_anio->currentText().trimmed().toInt(&ok);
    // The flag covers just the text change. It must be down before aplica(), which is called
    // directly and reads the new year back from the edit text.
    m_mostrando = true;
    m_anio->setEditText(QString::number((ok ? actual : m_dm.imssYear()) + delta));
    m_mostrando = false;
    aplica(Selector::Anio);
}

// Writes the selected value to the context and then lets the screen react. Both steps run inside
// one atrapaError(), so when the setter throws, alCambiar() is not reached and nothing is read for
// a value that was not taken.
void BaseGridLecturaFonacot::aplica(Selector selector)
{
    atrapaError(windowTitle(), [this, selector] {
        const ContextoNomina &c = m_dm.contexto();
        switch (selector) {
        case Selector::Mes:
            // Index -1 means that no month is selected, and then the context keeps its month. The
            // type is guarded in the same way below.
            if (m_mes->currentIndex() >= 0 && c.setImssMes) {
                c.setImssMes(m_mes->indice());
            }
            break;
        case Selector::Anio: {
            bool ok = false;
            const int anio = m_anio->currentText().trimmed().toInt(&ok);
            // Zero, negative or non-numeric text leaves the context's year as it was.
            if (ok && anio > 0 && c.setImssYear) {
                c.setImssYear(anio);
            }
            break;
        }
        case Selector::Razon:
            if (c.setRazonSocial) {
                c.setRazonSocial(razonElegida());
            }
            break;
        case Selector::Tipo:
            if (m_tipo->currentIndex() >= 0 && c.setImssTipo) {
                c.setImssTipo(m_tipo->indice());
            }
            break;
        }
        // Runs after the switch for each selector, even when the value was rejected or the setter
        // is unset, so the screen reads again with whatever the context holds.
        alCambiar(selector);
    });
}

// By default any selector leads to the context's own refresh. FonacotDatosTot overrides this
// because its reads also depend on todasLasRazones.
void BaseGridLecturaFonacot::alCambiar(Selector)
{
    refrescaIMSS();
}

void BaseGridLecturaFonacot::refrescaIMSS()
{
    if (m_dm.contexto().refrescaIMSS) {
        m_dm.contexto().refrescaIMSS();
    }
}

// ---- The month's totals ----

FonacotDatosTot::FonacotDatosTot(DmNomina &dm, QWidget *parent)
    : BaseGridLecturaFonacot(dm, parent)
    , m_fuenteViejo(new DataSource(this))
    , m_fuenteDetalle(new DataSource(this))
    , m_fuenteDiferencias(new DataSource(this))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kFonTotCaption));
    setIndexDerechos(NominaNumeros::kDerechoFonacot);
    setContextoAyuda(this, kFonTotAyuda);
    setTiposValorActivo(TipoEstado::stIMSS, TipoEstado::stRazonSocial);
    // This screen shows its lines in m_grid on the differences page, so the base class's grid is
    // hidden. Its data source is still bound in conectaDatos().
    grid()->hide();
    // The month's reads ask for every legal entity from the first showing on.
    dm.todasLasRazones = true;

    auto *vertical = new QVBoxLayout(panelSuperior());
    vertical->setContentsMargins(4, 0, 4, 4);
    m_paginas = new QTabWidget(panelSuperior());
    m_paginas->setObjectName(QStringLiteral("pcTotales"));

    // Builds the close and open buttons for one summary page and returns their row. The buttons
    // come back through the reference parameters into the members, and the suffix keeps object
    // names distinct, as in "btnCierraCalculo2017" and "btnCierraCalculo".
    const auto botones = [this](QWidget *pagina, QPushButton *&cierra, QPushButton *&abre,
                                const char *sufijo) {
        auto *fila = new QHBoxLayout;
        cierra = new QPushButton(QString::fromUtf8(kFonTotCierra), pagina);
        cierra->setObjectName(QStringLiteral("btnCierraCalculo") + QString::fromLatin1(sufijo));
        abre = new QPushButton(QString::fromUtf8(kFonTotAbre), pagina);
        abre->setObjectName(QStringLiteral("btnAbreCalculo") + QString::fromLatin1(sufijo));
        connect(cierra, &QPushButton::clicked, this, enSlot(this, [this] { cierraAbre(true); }));
        connect(abre, &QPushButton::clicked, this, enSlot(this, [this] { cierraAbre(false); }));
        fila->addWidget(cierra);
        fila->addWidget(abre);
        fila->addStretch(1);
        return fila;
    };
    // The detail box is built here and not through fonGrupo() because it needs word wrap, top
    // alignment and its own text callback.
    const auto memo = [](QWidget *pagina, DataSource *fuente) {
        auto *detalle = new VelaDBTextBox(pagina);
        detalle->setObjectName(QStringLiteral("FT_DETALLE"));
        detalle->setDataSource(fuente);
        detalle->setDataField(QStringLiteral("FT_DETALLE"));
        detalle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        detalle->setWordWrap(true);
        detalle->setMinimumHeight(60);
        // The memo's text itself, not the type's placeholder.
        detalle->setOnGetText([](const Field &f, QString &texto, bool) { texto = f.asString(); });
        return detalle;
    };
    // A per-worker schedule has no count of credits.
    const auto cuantos = [this](VelaDBTextBox &texto, const char *campo) {
        // The names are C strings, so qstrcmp compares their contents; == would compare addresses.
        // The boxes are kept so that muestraIndicadores() can change their text after each read.
        if (qstrcmp(campo, "FT_CUANTOS") == 0) {
            m_cuantos.push_back(&texto);
        }
    };

    m_resumen2017 = new QWidget(m_paginas);
    m_resumen2017->setObjectName(QStringLiteral("tsResumen2017"));
    {
        auto *v = new QVBoxLayout(m_resumen2017);
        QGroupBox *grupo = fonGrupo(m_fuenteViejo, kFonTotResumen2017, 2, m_resumen2017,
                                    QStringLiteral(" Resumen Mensual "), "gbResumen2017", cuantos);
        // fonGrupo() always gives its group a QVBoxLayout, which is what makes this cast valid.
        // The detail row is then added below the fields.
        auto *forma = static_cast<QVBoxLayout *>(grupo->layout());
        auto *fila = new QHBoxLayout;
        fila->setContentsMargins(8, 0, 8, 6);
        fila->addWidget(new QLabel(QStringLiteral("Detalle:"), grupo), 0, Qt::AlignTop);
        fila->addWidget(memo(grupo, m_fuenteViejo), 1);
        forma->addLayout(fila);
        v->addWidget(grupo);
        v->addLayout(botones(m_resumen2017, m_cierra2017, m_abre2017, "2017"));
        v->addStretch(1);
    }
    m_resumen = new QWidget(m_paginas);
    m_resumen->setObjectName(QStringLiteral("tsResumen"));
    {
        auto *v = new QVBoxLayout(m_resumen);
        QGroupBox *grupo =
            fonGrupo(fuente(), kFonTotResumen, 2, m_resumen, QStringLiteral(" Resumen Mensual "), "gbResumen",
                     [this, cuantos](VelaDBTextBox &t, const char *campo) {
                         cuantos(t, campo);
                         // Only this page's percentage box is remembered, so the red warning
                         // colour applies to the monthly schedule page and not to the older one.
                         // Its object name starts with FC_, while the field it reads starts with
                         // FT_.
                         if (qstrcmp(campo, "FT_PORCENTAJE") == 0) {
                             t.setObjectName(QStringLiteral("FC_PORCENTAJE"));
                             m_porcentaje = &t;
                         }
                     });
        auto *forma = static_cast<QVBoxLayout *>(grupo->layout());
        auto *formato = new QHBoxLayout;
        formato->setContentsMargins(8, 0, 8, 0);
        // Not bound to a data source; muestraIndicadores() fills it with the description of the
        // schedule format.
        m_formato = new VelaTextBox(grupo);
        m_formato->setObjectName(QStringLiteral("FT_TIPO_CEDULA"));
        m_formato->setMinimumWidth(160);
        formato->addWidget(new QLabel(QStringLiteral("Formato:"), grupo));
        formato->addWidget(m_formato);
        formato->addStretch(1);
        forma->addLayout(formato);
        auto *fila = new QHBoxLayout;
        fila->setContentsMargins(8, 0, 8, 6);
        fila->addWidget(new QLabel(QStringLiteral("Detalle:"), grupo), 0, Qt::AlignTop);
        fila->addWidget(memo(grupo, fuente()), 1);
        forma->addLayout(fila);
        v->addWidget(grupo);
        v->addLayout(botones(m_resumen, m_cierra, m_abre, ""));
        v->addStretch(1);
    }
    m_diferencias = new QWidget(m_paginas);
    m_diferencias->setObjectName(QStringLiteral("tsDetalleDiferencias"));
    {
        auto *v = new QVBoxLayout(m_diferencias);
        m_soloDiferencias = new QCheckBox(QStringLiteral("Mostrar solo diferencias"), m_diferencias);
        m_soloDiferencias->setObjectName(QStringLiteral("cbSoloDiferencias"));
        v->addWidget(m_soloDiferencias);
        m_grid = new VelaGrid(m_diferencias);
        m_grid->setObjectName(QStringLiteral("grFonacotDiferencias"));
        m_grid->setModoGrid(true);
        v->addWidget(m_grid->cajaGrupos());
        v->addWidget(m_grid, 1);
        auto *grupos = new QHBoxLayout;
        // The stretch factors 2 and 1 give the differences two thirds of the row and the
        // cancellation reasons one third, as far as their minimum sizes allow.
        grupos->addWidget(fonGrupo(m_fuenteDiferencias, kFonTotDiferencias, 2, m_diferencias,
                                   QStringLiteral("Diferencias"), "gbDiferencias"),
                          2);
        grupos->addWidget(fonGrupo(m_fuenteDiferencias, kFonTotMotivos, 1, m_diferencias,
                                   QStringLiteral("Motivos de préstamos cancelados"), "gbMotivos"),
                          1);
        v->addLayout(grupos);
        // clicked is emitted for the user and not for setChecked(), so the state restored in
        // showEvent() does not cause another read.
        connect(m_soloDiferencias, &QCheckBox::clicked, this, enSlot(this, [this] {
                    const CursorEspera espera;
                    // The flag is stored before the refresh so that it is already in place when
                    // the detail is read. The other three data sets are left as they are.
                    this->dm().fonacotSoloDiferencias = m_soloDiferencias->isChecked();
                    this->dm().cdsFonTotDetalle().refrescar();
                    muestraDetalle();
                }));
    }
    // Two tabs share the caption "Resumen"; conectaDatos() leaves just one of them visible.
    m_paginas->addTab(m_resumen2017, QStringLiteral("Resumen"));
    m_paginas->addTab(m_resumen, QStringLiteral("Resumen"));
    m_paginas->addTab(m_diferencias, QStringLiteral("Diferencias en montos"));
    vertical->addWidget(m_paginas);
    // Gives the spare height to the upper panel, which holds the tabs. The cast again relies on
    // the client area having a QVBoxLayout.
    static_cast<QVBoxLayout *>(areaCliente()->layout())->setStretchFactor(panelSuperior(), 1);
    resize(1000, 640);
}

// An unset callback, an empty text and a text of blanks all count as undefined.
bool FonacotDatosTot::tipoPrestamoDefinido() const
{
    const ContextoNomina &c = dm().contexto();
    return c.globalTexto && !c.globalTexto(kFonGlobalTipoPrestamo).trimmed().isEmpty();
}

// Decides first whether the screen can work at all. Without a loan type it tells the user and
// binds nothing, and the stored flag makes despuesConectar(), showEvent() and refrescaDatos()
// leave early too. With one, it picks the pages, reads the four data sets and binds them.
void FonacotDatosTot::conectaDatos()
{
    m_sinTipoPrestamo = !tipoPrestamoDefinido();
    if (m_sinTipoPrestamo) {
        dialogoInformacion(QString::fromUtf8(kFonTotCaption), QString::fromUtf8(kFonTotSinTipo), 0);
        return;
    }
    // The pages by the handling of loans by monthly schedule.
    m_cedulaMensual = fonGlobalBooleano(dm(), kFonGlobalCedulaMensual);
    // The pages are hidden and not removed, so indexOf() keeps finding them when the global
    // changes between connections. With the global on, the monthly summary and the differences
    // show; with it off, only the older summary does.
    m_paginas->setTabVisible(m_paginas->indexOf(m_resumen2017), !m_cedulaMensual);
    m_paginas->setTabVisible(m_paginas->indexOf(m_resumen), m_cedulaMensual);
    m_paginas->setTabVisible(m_paginas->indexOf(m_diferencias), m_cedulaMensual);
    // A failing read shows its error; the screen stays with what it could read.
    m_lecturaFallida = !atrapaError(windowTitle(), [this] {
        DmNomina &d = dm();
        // All four reads come before the first binding, so when one throws, the sources keep what
        // they had and m_lecturaFallida records the failure for the steps that follow.
        d.cdsFonTot().conectar();
        d.cdsFonTotRs().conectar();
        d.cdsFonTotDetalle().conectar();
        d.cdsFonTotDiferencias().conectar();
        // Each source lets go of its data set before taking it again, so that a repeated
        // connection binds to the fields made by the latest read.
        m_fuenteViejo->setDataSet(nullptr);
        m_fuenteViejo->setDataSet(&d.cdsFonTot());
        fuente()->setDataSet(nullptr);
        fuente()->setDataSet(&d.cdsFonTotRs());
        dataSource()->setDataSet(nullptr);
        dataSource()->setDataSet(&d.cdsFonTotRs());
        m_fuenteDetalle->setDataSet(nullptr);
        m_fuenteDetalle->setDataSet(&d.cdsFonTotDetalle());
        m_fuenteDiferencias->setDataSet(nullptr);
        m_fuenteDiferencias->setDataSet(&d.cdsFonTotDiferencias());
        muestraDetalle();
        // Comes last because binding can fire dataChanged on the main source, which puts the
        // context's legal entity back in the combo.
        if (d.todasLasRazones) {
            seleccionaTodas();
        }
    });
}

// Prepares and binds the detail grid after a read: captions first, then the binding, then the
// column order, and widths at the end. An inactive data set leaves the grid untouched.
void FonacotDatosTot::muestraDetalle()
{
    // Every read makes the fields anew: the columns take their captions again.
    VelaClientDataSet &detalle = dm().cdsFonTotDetalle();
    if (detalle.isActive()) {
        fonColumnas(detalle, kFonTotColumnas);
        m_grid->setDataSet(nullptr);
        m_grid->setDataSet(&detalle);
        // Repeats the field names of kFonTotColumnas, here for their order from left to right.
        ordenaColumnasNomina(m_grid, {"CB_CODIGO", "PRETTYNAME", "PR_REFEREN", "PF_PAGO", "FC_NOMINA",
                                      "FC_AJUSTE", "DIFERENCIA", "FE_IN_DESC", "PR_STATUS", "PR_FON_MOT"});
        // The footer count is created once for the life of the screen; its value is worked out
        // again below on each call.
        if (!m_sumatoria) {
            m_sumatoria = true;
            // Taken after the columns are ordered, since logicalIndex(0) is the column standing
            // leftmost at that moment and not necessarily the first field of the data set.
            const int primera = m_grid->horizontalHeader()->logicalIndex(0);
            m_grid->creaSumatoriaColumna(primera, 0, QStringLiteral("Registros: "), TipoSumatoria::Registros);
        }
        m_grid->calculaSumatoriasGrid();
        m_grid->resizeColumnsToContents();
        // The first column carries the record count of the footer.
        const int primera = m_grid->horizontalHeader()->logicalIndex(0);
        // Keeps at least 96 pixels for the footer text: a column fitted to 60 is widened to 96,
        // and one fitted to 140 stays at 140.
        m_grid->setColumnWidth(primera, std::max(m_grid->columnWidth(primera), 96));
    }
}

void FonacotDatosTot::despuesConectar()
{
    BaseGridLecturaFonacot::despuesConectar();
    // With no loan type or after a failed read the data sets may not be usable, so the indicators
    // are left alone.
    if (m_sinTipoPrestamo || m_lecturaFallida) {
        return;
    }
    atrapaError(windowTitle(), [this] {
        muestraIndicadores();
        if (dm().todasLasRazones) {
            seleccionaTodas();
        }
    });
}

void FonacotDatosTot::showEvent(QShowEvent *event)
{
    if (m_sinTipoPrestamo) {
        // Calls the grandparent directly, skipping BaseGridLecturaFonacot::showEvent(), so the
        // selector bar is not filled when the loan type is undefined.
        BaseGridLectura::showEvent(event);
        return;
    }
    BaseGridLecturaFonacot::showEvent(event);
    const int indice = indexDerechos();
    // Both summary pages carry their own pair of buttons, and both pairs follow the same two
    // rights whichever page is visible.
    for (const bool vieja : {true, false}) {
        cierra(vieja)->setEnabled(fonDerecho(indice, kFonBitCerrar));
        abre(vieja)->setEnabled(fonDerecho(indice, kFonBitAbrir));
    }
    // The data module keeps the filter, so the check box takes its state from there.
    m_soloDiferencias->setChecked(dm().fonacotSoloDiferencias);
    m_grid->setAgrupamiento(true);
    m_paginas->setCurrentWidget(m_cedulaMensual ? m_resumen : m_resumen2017);
    if (m_lecturaFallida) {
        return;
    }
    atrapaError(windowTitle(), [this] {
        m_grid->resizeColumnsToContents();
        muestraIndicadores();
        // Each showing returns to all legal entities, even if one was chosen before. The flag
        // serves the reads to come and the blank entry shows it; the two have to change together.
        dm().todasLasRazones = true;
        seleccionaTodas();
    });
}

// Reads the four data sets again without catching errors here, so a failure goes to the caller.
// m_lecturaFallida is cleared only once all four reads have succeeded; until then an earlier
// failure stays on record.
void FonacotDatosTot::refrescaDatos()
{
    if (m_sinTipoPrestamo) {
        return;
    }
    DmNomina &d = dm();
    d.cdsFonTot().refrescar();
    d.cdsFonTotRs().refrescar();
    d.cdsFonTotDetalle().refrescar();
    d.cdsFonTotDiferencias().refrescar();
    m_lecturaFallida = false;
    muestraDetalle();
    muestraIndicadores();
    if (d.todasLasRazones) {
        seleccionaTodas();
    }
}

// The variant for the blank legal entity. The flag is raised before the first refresh, as the
// reads depend on it, and the blank entry is selected at the end because a data change may have
// put another one in the combo. The wait cursor lasts until the function returns.
void FonacotDatosTot::releeTodas()
{
    const CursorEspera espera;
    DmNomina &d = dm();
    d.todasLasRazones = true;
    d.cdsFonTot().refrescar();
    d.cdsFonTotRs().refrescar();
    d.cdsFonTotDetalle().refrescar();
    d.cdsFonTotDiferencias().refrescar();
    muestraDetalle();
    muestraIndicadores();
    seleccionaTodas();
}

// Chooses the kind of read. A new type goes through the base class's refresh. For the other
// selectors the combo decides: with the blank entry, a new month rereads everything through
// releeTodas(); with a legal entity chosen, the flag is lowered first and the context's refresh
// does the reading.
void FonacotDatosTot::alCambiar(Selector selector)
{
    if (selector == Selector::Tipo) {
        BaseGridLecturaFonacot::alCambiar(selector);
        return;
    }
    if (razonElegida().isEmpty()) {
        releeTodas();
        return;
    }
    dm().todasLasRazones = false;
    refrescaIMSS();
}

// Updates what depends on the values read and not just on the fields: the percentage's colour, the
// schedule format and the count of credits. It has to run after each read of the totals, and it
// copes with an inactive or empty data set.
void FonacotDatosTot::muestraIndicadores()
{
    VelaClientDataSet &rs = dm().cdsFonTotRs();
    if (m_porcentaje != nullptr) {
        QString texto =
            rs.isActive() && !rs.isEmpty() ? rs.field(QStringLiteral("FT_PORCENTAJE")).asString() : QString();
        if (texto.endsWith(u'%')) {
            texto.chop(1);
        }
        bool ok = false;
        const double valor = texto.trimmed().toDouble(&ok);
        QPalette paleta = m_porcentaje->palette();
        // The normal colour comes from the screen's palette. The box's own palette may still hold
        // the red of an earlier month.
        paleta.setColor(QPalette::WindowText, ok && valor <= kFonPorcentajeAlerta
                                                  ? QColor(Qt::red)
                                                  : palette().color(QPalette::WindowText));
        m_porcentaje->setPalette(paleta);
    }
    const int anio = dm().imssYear();
    const int mes = dm().imssMes();
    // Asks first with an empty legal entity and, if the answer is negative, with the chosen one.
    // If that is negative as well, the format box is left blank.
    m_tipoCedula = dm().fonacotTipoCedula(anio, mes, QString());
    if (m_tipoCedula < 0) {
        m_tipoCedula = dm().fonacotTipoCedula(anio, mes, razonElegida());
    }
    m_formato->setValue(m_tipoCedula < 0 ? QString()
                                         : obtieneElemento(ListasFijas::lfTipoArchivoCedula, m_tipoCedula));
    // The count of credits shows again under the format just read.
    for (VelaDBTextBox *t : m_cuantos) {
        // The callback keeps its own copy of the format, so it is installed again on each call and
        // does not follow m_tipoCedula by itself. For type 1 it writes "No aplica"; for other
        // types it leaves the text it was given.
        t->setOnGetText([porTrabajador = m_tipoCedula == 1](const Field &, QString &texto, bool) {
            if (porTrabajador) {
                texto = QString::fromUtf8(kFonTotNoAplica);
            }
        });
    }
}

// Serves the buttons of both summary pages, with true to close and false to open. The refresh
// comes second so that it runs after the change; if that throws, there is no refresh.
void FonacotDatosTot::cierraAbre(bool cerrar)
{
    dm().abreCierraCalculo(cerrar);
    doRefresh();
}

// Answers false whatever the reads returned, so a month without rows is not reported here as
// lacking data.
bool FonacotDatosTot::noHayDatos() const
{
    return false;
}

// Refuses whatever the user's rights are, as puedeModificar() does; deleting and printing below do
// ask for a right.
bool FonacotDatosTot::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kFonTotNoAgregar);
    return false;
}

bool FonacotDatosTot::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kFonTotNoModificar);
    return false;
}

bool FonacotDatosTot::puedeBorrar(QString &mensaje) const
{
    // The message is written only when the right is missing; when the answer is true, the caller's
    // text stays unchanged.
    if (!fonDerecho(indexDerechos(), kFonBitBorrar)) {
        mensaje = QString::fromUtf8(kFonTotNoBorrar);
        return false;
    }
    return true;
}

bool FonacotDatosTot::puedeImprimir(QString &mensaje) const
{
    if (!fonDerecho(indexDerechos(), kFonBitImprimir)) {
        mensaje = QString::fromUtf8(kFonTotNoImprimir);
        return false;
    }
    return true;
}

// Deletes through cdsFonTot, even when the visible page shows cdsFonTotRs, and then reads all four
// data sets again so that the pages agree.
void FonacotDatosTot::borrar()
{
    dm().cdsFonTot().borrar();
    refrescaDatos();
}

void FonacotDatosTot::imprimir()
{
    // No grid is passed, so what is printed is the screen itself; exportar() does pass the detail
    // grid.
    imprimeFormaGrid(*this, nullptr, getValoresActivos(), QString(),
                     QString::fromUtf8(kFonTotImprimir).arg(windowTitle()));
}

void FonacotDatosTot::exportar()
{
    // Hands over m_grid explicitly, since the base class's grid is hidden on this screen.
    exportaFormaGrid(*this, m_grid, getValoresActivos(),
                     QString::fromUtf8(kFonTotExportar).arg(windowTitle()),
                     QString::fromUtf8(kFonTotSinGrid).arg(windowTitle()));
}

// ---- The employee's month ----

FonacotDatosEmpleado::FonacotDatosEmpleado(DmNomina &dm, QWidget *parent)
    : BaseGridLecturaFonacot(dm, parent)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kFonEmpCaption));
    setIndexDerechos(kFonDerechoEmpleado);
    setContextoAyuda(this, kFonEmpAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stIMSS);

    auto *rejilla = new QGridLayout(panelSuperior());
    rejilla->setContentsMargins(8, 2, 8, 4);
    // Makes a value box bound to the field of the same name. It is created as a child of the upper
    // panel, so the boxes for the incident group are moved to that group afterwards.
    const auto valor = [this](const char *campo) {
        auto *t = new VelaDBTextBox(panelSuperior());
        t->setObjectName(QString::fromLatin1(campo));
        t->setDataSource(fuente());
        t->setDataField(QString::fromLatin1(campo));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMinimumWidth(110);
        return t;
    };
    const auto etiqueta = [this](const char *texto) {
        auto *l = new QLabel(QString::fromUtf8(texto), panelSuperior());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // These two labels are kept in members because ponCaptions() words them again according to the
    // monthly schedule global; the texts given here are the monthly ones.
    m_lblRetenc = etiqueta("Pago Requerido:");
    m_lblRetenc->setObjectName(QStringLiteral("lblRetenc"));
    m_lblNomina = etiqueta("Retención de Nómina:");
    m_lblNomina->setObjectName(QStringLiteral("lblNomina"));
    rejilla->addWidget(etiqueta("Total Créditos:"), 0, 0);
    rejilla->addWidget(valor("FE_CUANTOS"), 0, 1);
    rejilla->addWidget(m_lblRetenc, 1, 0);
    rejilla->addWidget(valor("FE_RETENC"), 1, 1);
    rejilla->addWidget(m_lblNomina, 2, 0);
    rejilla->addWidget(valor("FE_NOMINA"), 2, 1);
    rejilla->addWidget(etiqueta("Total Ajuste:"), 3, 0);
    rejilla->addWidget(valor("FE_AJUSTE"), 3, 1);
    auto *incidencia = new QGroupBox(QStringLiteral(" Incidencia "), panelSuperior());
    incidencia->setObjectName(QStringLiteral("gbIncidencia"));
    auto *dentro = new QGridLayout(incidencia);
    dentro->addWidget(new QLabel(QStringLiteral("Tipo Incidencia:"), incidencia), 0, 0, Qt::AlignRight);
    VelaDBTextBox *incide = valor("FE_INCIDE");
    incide->setParent(incidencia);
    incide->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dentro->addWidget(incide, 0, 1);
    dentro->addWidget(new QLabel(QStringLiteral("Fecha Inicio:"), incidencia), 1, 0, Qt::AlignRight);
    VelaDBTextBox *inicio = valor("FE_FECHA1");
    inicio->setParent(incidencia);
    dentro->addWidget(inicio, 1, 1);
    dentro->addWidget(new QLabel(QStringLiteral("Fecha Fin:"), incidencia), 2, 0, Qt::AlignRight);
    VelaDBTextBox *fin = valor("FE_FECHA2");
    fin->setParent(incidencia);
    dentro->addWidget(fin, 2, 1);
    // The group spans the four rows of amounts beside it. Column 3 holds nothing and takes the
    // spare width, which keeps the values together on the left.
    rejilla->addWidget(incidencia, 0, 2, 4, 1, Qt::AlignTop);
    rejilla->setColumnStretch(3, 1);
    resize(900, 520);
}

// Sets the two labels and the grid's captions from the same global, so that they use the same
// terms. It must run once cdsFoncre is connected, because fonColumnas() works on the fields that
// exist, and it hides those not listed.
void FonacotDatosEmpleado::ponCaptions()
{
    const bool mensual = fonGlobalBooleano(dm(), kFonGlobalCedulaMensual);
    m_lblRetenc->setText(mensual ? QStringLiteral("Pago Requerido:")
                                 : QString::fromUtf8("Tot. Retención Mensual:"));
    m_lblNomina->setText(mensual ? QString::fromUtf8("Retención de Nómina:")
                                 : QString::fromUtf8("Tot. Retención x Nómina:"));
    fonColumnas(dm().cdsFoncre(), {{"PR_REFEREN", "# Crédito"},
                                   {"FC_RETENC", mensual ? "Pago Requerido" : "Retención Mensual"},
                                   {"FC_NOMINA", mensual ? "Retención de Nómina" : "Descuento Nómina"},
                                   {"FC_AJUSTE", "Ajuste Aplicado"},
                                   {"FC_MONTO", "Monto a Pagar"}});
}

void FonacotDatosEmpleado::conectaDatos()
{
    // A failing read shows its error; the screen stays with what it could read.
    atrapaError(windowTitle(), [this] {
        DmNomina &d = dm();
        d.cdsFonEmp().conectar();
        d.cdsFoncre().conectar();
        // Placed between the reads and the bindings: the fields have to exist for their captions,
        // and the grid should find the captions and visibility already set when it is bound.
        ponCaptions();
        fuente()->setDataSet(nullptr);
        fuente()->setDataSet(&d.cdsFonEmp());
        dataSource()->setDataSet(nullptr);
        dataSource()->setDataSet(&d.cdsFoncre());
        ordenaColumnasNomina(grid(), {"PR_REFEREN", "FC_RETENC", "FC_NOMINA", "FC_AJUSTE", "FC_MONTO"});
    });
}

// Errors are not caught here, unlike in conectaDatos(), so a failed first read skips the second
// one and the width adjustment.
void FonacotDatosEmpleado::refrescaDatos()
{
    dm().cdsFonEmp().refrescar();
    dm().cdsFoncre().refrescar();
    doBestFit();
}

bool FonacotDatosEmpleado::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kFonEmpNoAgregar);
    return false;
}

bool FonacotDatosEmpleado::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kFonEmpNoModificar);
    return false;
}

bool FonacotDatosEmpleado::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kFonEmpNoBorrar);
    return false;
}

// ---- The summary of a schedule import ----

DetalleImportacionCedula::DetalleImportacionCedula(DmNomina &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("DetalleImportacionCedula"));
    setWindowTitle(QString::fromUtf8("Importar cédula Fonacot"));
    // The import is already finished when this dialog appears, so there is nothing to cancel.
    cancelar()->hide();
    resize(620, 460);
    auto *v = new QVBoxLayout(areaCliente());
    v->addWidget(new QLabel(
        QString::fromUtf8(
            "Importación de cédula Fonacot finalizada. Se generó el siguiente detalle del proceso:"),
        areaCliente()));
    auto *grupoResumen = new QGroupBox(QStringLiteral(" Resumen: "), areaCliente());
    auto *vr = new QVBoxLayout(grupoResumen);
    m_resumen = new QPlainTextEdit(grupoResumen);
    m_resumen->setObjectName(QStringLiteral("Resumen"));
    m_resumen->setReadOnly(true);
    vr->addWidget(m_resumen);
    v->addWidget(grupoResumen);
    auto *grupoGrid = new QGroupBox(QStringLiteral(" Registros no procesados: "), areaCliente());
    auto *vg = new QVBoxLayout(grupoGrid);
    m_grid = new VelaGrid(grupoGrid);
    m_grid->setObjectName(QStringLiteral("ZetaDBGrid"));
    vg->addWidget(m_grid);
    v->addWidget(grupoGrid, 1);
}

// Lays the server's running text out in lines and tells whether it counts credits. Groups are
// indented by five blanks, so "Nuevos: 3" becomes "     Nuevos: 3", and the totals start on a new
// line. Matching ignores case but inserts the phrase as written here, so "nuevos" comes out as
// "Nuevos". Text without any of the phrases is returned unchanged.
QString DetalleImportacionCedula::acomodaResumen(const QString &texto, bool &porCredito)
{
    const QString blancos(5, QLatin1Char(' '));
    QString r = texto;
    for (const char *frase : {"Nuevos", "Existentes", "No asignados"}) {
        r.replace(QString::fromUtf8(frase), blancos + QString::fromUtf8(frase), Qt::CaseInsensitive);
    }
    const QString total = QString::fromUtf8("Total de créditos");
    // This test respects case, unlike the replacements, and it alone sets porCredito, which is
    // written on every call.
    porCredito = r.contains(total, Qt::CaseSensitive);
    if (porCredito) {
        r.replace(total, QStringLiteral("\r\n ") + total, Qt::CaseInsensitive);
    }
    const QString afectados = QString::fromUtf8("Préstamos afectados");
    r.replace(afectados, QStringLiteral("\r\n ") + afectados, Qt::CaseInsensitive);
    r.replace(QStringLiteral("Reactivados"), blancos + QStringLiteral("Reactivados"), Qt::CaseInsensitive);
    return r;
}

void DetalleImportacionCedula::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    VelaClientDataSet &detalle = m_dm.cdsDetalleImportacion();
    atrapaError(windowTitle(), [&] {
        detalle.conectar();
        const std::pair<const char *, const char *> columnas[] = {
            {"NFonacot", "No. Fonacot"}, {"Credito", "No. Crédito"}, {"RFC", "RFC"}, {"Nombre", "Nombre"}};
        for (int i = 0; i < detalle.fieldCount(); ++i) {
            detalle.fieldAt(i).setVisible(false);
        }
        bool porCredito = false;
        // The text has to be arranged before the column loop, because acomodaResumen() sets
        // porCredito, on which the credit column depends.
        m_resumen->setPlainText(acomodaResumen(m_dm.detalleImportacion, porCredito));
        for (const auto &[campo, caption] : columnas) {
            if (Field *f = detalle.findField(QString::fromLatin1(campo))) {
                f->setDisplayLabel(QString::fromUtf8(caption));
                // The credit number is shown only for an import counted by credits; the other
                // three columns are shown whenever their field exists.
                f->setVisible(qstrcmp(campo, "Credito") != 0 || porCredito);
            }
        }
        m_grid->setDataSet(nullptr);
        m_grid->setDataSet(&detalle);
        m_grid->setAgrupamiento(false);
        const QFontMetrics metricas(m_grid->horizontalHeader()->font());
        m_grid->resizeColumnsToContents();
        // Widens columns whose title is longer than their data, leaving 40 pixels beyond the
        // title. With a title of 70 pixels, a column fitted to 90 becomes 110, and one fitted to
        // 150 stays as it is.
        for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
            const QString titulo = m_grid->model()->headerData(c, Qt::Horizontal).toString();
            m_grid->setColumnWidth(c,
                                   std::max(m_grid->columnWidth(c), metricas.horizontalAdvance(titulo) + 40));
        }
    });
}

// The grid lets go of the data set before that is marked as changed, so a hidden grid does not
// follow it. showEvent() connects and binds again, so the dialog can be shown more than once.
void DetalleImportacionCedula::hideEvent(QHideEvent *event)
{
    m_grid->setDataSet(nullptr);
    m_dm.cdsDetalleImportacion().setDataChange();
    VelaDlgModal::hideEvent(event);
}

} // namespace cardo
