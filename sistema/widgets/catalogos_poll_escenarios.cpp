/*
 * Builds the screens for pending polls, test scenarios, and test cases with their events. Polls,
 * scenarios and events are described by config structures, while cases have classes of their own:
 * SistCasosPrueba lists them by scenario and SistEditCasosPrueba edits one with its events.
 * abreEdicionPollEscenarios picks an edit dialog by class name, keeps it for later calls and runs
 * it modally. The pieces meet in the data sets of DmSistema: an event, for instance, takes its
 * case number from the current row of cdsCasosPrueba. The kept dialogs refer to dm, so it must
 * outlive them.
 */
#include "sistema/widgets/catalogos_poll_escenarios.h"

#include "foundation/field.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/vela_key_lookup.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <map>

namespace cardo {

namespace {

constexpr int kDerechoPoll = 206;
constexpr int kAyudaPoll = 80814;
constexpr int kAyudaEscenarios = 10191;
// Cases and their events are under the same right: configEditEventoPrueba carries 782 as well.
constexpr int kDerechoCasos = 782;
constexpr int kAyudaCasos = 10190;

// Kept dialogs by class name, except the one for cases, which edicionCasos holds. An entry turns
// null by itself when its dialog is destroyed.
std::map<QString, QPointer<EditaTabla>> &edicionesPollEscenarios()
{
    static std::map<QString, QPointer<EditaTabla>> formas;
    return formas;
}

} // namespace

ConfigPantallaTabla configPantallaPoll(DmSistema &dm)
{
    // The initializers must stay in the order in which the structure declares its members, as C++
    // requires. fuente runs later and reaches the data set through dm, so dm must still exist
    // then.
    return {.dataSet = "cdsPoll",
            .caption = "Poll Pendientes",
            .ayuda = kAyudaPoll,
            .derecho = kDerechoPoll,
            .columnas = {{"PO_EMPRESA", "Empresa"},
                         {"PO_NUMERO", "Número"},
                         {"PO_LETRA", "Letra"},
                         {"PO_FECHA", "Fecha"},
                         {"PO_HORA", "Hora"},
                         {"PO_LINX", "Reloj"}},
            .buscar = false,
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsPoll(); },
            .busqueda = BusquedaTabla::Ninguna,
            .agrupa = true,
            .noAgrupables = {"PO_NUMERO", "PO_HORA"},
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

ConfigEdicionTabla configEditPoll(DmSistema &dm)
{
    // PO_NUMERO is the only field here with a numeric mask; PO_HORA and PO_LINX name no control
    // type and take the default of the structure.
    return {
        .dataSet = "cdsPoll",
        .caption = "Poll Pendientes",
        .derecho = kDerechoPoll,
        .ayuda = kAyudaPoll,
        .campos =
            {{.campo = "PO_EMPRESA", .etiqueta = "Dígito Empresa:", .tipo = TipoControlTabla::Mayusculas},
             {.campo = "PO_NUMERO",
              .etiqueta = "Número de Empleado:",
              .tipo = TipoControlTabla::Numero,
              .mascara = MascaraNumerica::mnEmpleado},
             {.campo = "PO_LETRA", .etiqueta = "Letra de Credencial:", .tipo = TipoControlTabla::Mayusculas},
             {.campo = "PO_FECHA", .etiqueta = "Fecha de Checada:", .tipo = TipoControlTabla::Fecha},
             {.campo = "PO_HORA", .etiqueta = "Hora de Checada:"},
             {.campo = "PO_LINX", .etiqueta = "Reloj Checador:"}},
        .alto = 280,
        .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsPoll(); }};
}

ConfigPantallaTabla configPantallaEscenarios(DmSistema &dm)
{
    return {.dataSet = "cdsEscenario",
            .caption = "Escenarios de Prueba",
            .ayuda = kAyudaEscenarios,
            .derecho = DmSistema::kDerechoEscenarios,
            .columnas = {{"EscenarioCodigo", "Código"},
                         {"EscenarioDesc", "Descripción"},
                         {"EscenarioYear", "Año"},
                         {"EscenarioMesIni", "Mes Inicial"},
                         {"EscenarioMesFin", "Mes Final"},
                         {"EscenarioIngles", "Inglés"},
                         {"EscenarioNumero", "Número"},
                         {"EscenarioTexto", "Texto"}},
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsEscenario(); },
            .tituloBusqueda = "Escenarios de Prueba",
            .campoBusqueda = "EscenarioCodigo",
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

ConfigEdicionTabla configEditEscenario(DmSistema &dm)
{
    // Both months pick from the same fixed list, lfMeses. Nothing in this description compares
    // them, so an initial month after the final one is not stopped here.
    return {.dataSet = "cdsEscenario",
            .caption = "",
            .derecho = DmSistema::kDerechoEscenarios,
            .ayuda = kAyudaEscenarios,
            .campos = {{.campo = "EscenarioCodigo", .etiqueta = "Código:", .tipo = TipoControlTabla::Codigo},
                       {.campo = "EscenarioDesc", .etiqueta = "Descripción:"},
                       {.campo = "EscenarioYear", .etiqueta = "Año:"},
                       {.campo = "EscenarioMesIni",
                        .etiqueta = "Mes inicial:",
                        .tipo = TipoControlTabla::Lista,
                        .lista = ListasFijas::lfMeses},
                       {.campo = "EscenarioMesFin",
                        .etiqueta = "Mes final:",
                        .tipo = TipoControlTabla::Lista,
                        .lista = ListasFijas::lfMeses},
                       {.campo = "EscenarioNumero", .etiqueta = "Número:", .tipo = TipoControlTabla::Numero},
                       {.campo = "EscenarioTexto", .etiqueta = "Texto:"},
                       {.campo = "EscenarioIngles", .etiqueta = "Inglés:"}},
            .alto = 320,
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsEscenario(); }};
}

// Makes the filter expression for one scenario. Quotes in the code are doubled so that they stay
// inside the literal: A'1 gives EscenarioCodigo = 'A''1'. The replacement works on a copy, because
// replace changes the string it is called on.
QString filtroCasosEscenario(const QString &escenario)
{
    return QStringLiteral("EscenarioCodigo = '%1'")
        .arg(QString(escenario).replace(u'\'', QStringLiteral("''")));
}

SistCasosPrueba::SistCasosPrueba(DmSistema &dm, QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsCasosPrueba",
                                        .caption = "Casos de prueba",
                                        .ayuda = kAyudaCasos,
                                        .derecho = kDerechoCasos,
                                        .columnas = {{"PruebaDesc", "Caso de prueba"},
                                                     {"CB_CODIGO", "Número"},
                                                     {"PRETTYNAME", "Empleado"},
                                                     {"PruebaComenta", "Comentarios"}},
                                        .fuente = [&dm](const QString &) -> VelaClientDataSet * {
                                            // This uses the dm parameter and not m_dm, because the
                                            // base class is built before the members of this
                                            // class.
                                            return &dm.cdsCasosPrueba();
                                        },
                                        .busqueda = BusquedaTabla::Entero,
                                        .ajuste = kAjusteRefrescar | kAjusteBorrar},
                    parent)
    , m_dm(dm)
{
    setObjectName(clase());
    auto *panel = new QWidget;
    auto *fila = new QHBoxLayout(panel);
    fila->addWidget(new QLabel(QStringLiteral("Escenario:"), panel));
    m_escenario = new VelaKeyLookup(panel);
    m_escenario->setObjectName(QStringLiteral("luEscenario"));
    // The scenario may be left blank, which filtra takes as "show the cases of every scenario".
    m_escenario->setOpcional(true);
    m_escenario->setLookupDataset(&m_dm.cdsEscenario());
    fila->addWidget(m_escenario, 1);
    fila->addStretch(1);
    // Both signals lead to filtra, so the list follows the scenario whichever of them the lookup
    // emits. Running it twice for one choice gives the same result and costs only a second
    // refresh.
    connect(m_escenario, &VelaKeyLookup::validKey, this, &SistCasosPrueba::filtra);
    connect(m_escenario, &VelaKeyLookup::validLookup, this, &SistCasosPrueba::filtra);
    agregaPanel(panel);
}

void SistCasosPrueba::conectaDatos()
{
    // The scenarios are opened before the base connects the cases, so that the lookup in the panel
    // has its data when the list appears.
    m_dm.cdsEscenario().conectar();
    PantallaTabla::conectaDatos();
}

// Brings the list in line with the scenario in the panel: sets or clears the filter, reloads the
// cases and fits the grid. It reads the key afresh each time, so it can be called at any moment.
void SistCasosPrueba::filtra()
{
    const CursorEspera espera;
    VelaLookupDataSet &casos = m_dm.cdsCasosPrueba();
    const QString codigo = m_escenario->llave().trimmed();
    // A key made only of blanks counts as no scenario, the same test that puedeAgregar and
    // puedeModificar make.
    if (codigo.isEmpty()) {
        casos.setFiltered(false);
        casos.setFilter(QString());
    } else {
        // The expression is in place before filtering is switched on; in the other branch
        // filtering is switched off before the expression is cleared. Either way the filter never
        // runs on an empty expression.
        casos.setFilter(filtroCasosEscenario(codigo));
        casos.setFiltered(true);
    }
    casos.refrescar();
    ajusta();
}

// A case belongs to a scenario, so none can be added while the panel has no scenario. Only when
// there is one does the base decide, and mensaje then comes from it.
bool SistCasosPrueba::puedeAgregar(QString &mensaje) const
{
    if (m_escenario->llave().trimmed().isEmpty()) {
        mensaje = QStringLiteral("Se requiere seleccionar un escenario para crear caso de prueba");
        return false;
    }
    return PantallaTabla::puedeAgregar(mensaje);
}

// Same condition as puedeAgregar with its own message: with all scenarios listed, a case can be
// seen but not modified.
bool SistCasosPrueba::puedeModificar(QString &mensaje) const
{
    if (m_escenario->llave().trimmed().isEmpty()) {
        mensaje =
            QStringLiteral("Se requiere seleccionar un escenario para poder modificar un caso de prueba");
        return false;
    }
    return PantallaTabla::puedeModificar(mensaje);
}

// ---- A case and its events ----

namespace {

constexpr int kAyudaEvento = 60661;

// Holds the single dialog for cases, apart from the map because its type is not EditaTabla. It
// turns null when the dialog is destroyed.
QPointer<SistEditCasosPrueba> &edicionCasos()
{
    static QPointer<SistEditCasosPrueba> forma;
    return forma;
}

// Creates a control named after its field and adds it to the list that conectaDatos later passes
// to enlazaControlesPorNombre. The name is therefore the link to the data, and a control made
// without this helper is left out of that binding.
template <class Control>
Control *casoControl(const char *campo, QWidget *padre, std::vector<QWidget *> &controles)
{
    auto *c = new Control(padre);
    c->setObjectName(QString::fromLatin1(campo));
    controles.push_back(c);
    return c;
}

// The group each event type enables besides the dates: 0 punches, 1 hours, 2 incidence, 3
// dismissal, -1 none; the incidence kind of its lookup; whether the end day is its own and the
// dates apply at all.
struct TipoEvento
{
    // Row of kGruposEvento; -1 matches no row, so every group is disabled.
    int grupo;
    // Read only when grupo is 2; in the other rows the 0 has no effect.
    int incidencia;
    // Counts only together with fechas: the end day is enabled when both are true.
    bool fin;
    bool fechas;
};

// Indexed by the value of EventoTipo, 0 to 10, so the order of the rows must not change. Type 4 is
// {2, 4, true, true}: the incidence lookup is enabled and limited to kind 4, and both days can be
// entered. Type 8 is {3, 0, false, true}: dismissal data and a start day, but no end day.
constexpr TipoEvento kTiposEvento[] = {
    {0, 0, true, true},  {1, 0, true, true},   {1, 0, true, true},   {2, 1, true, true},
    {2, 4, true, true},  {2, 2, true, true},   {-1, 0, true, true},  {-1, 0, false, true},
    {3, 0, false, true}, {-1, 0, true, false}, {-1, 0, true, false},
};

// The fields of each group, by the number in TipoEvento::grupo. Shorter groups are padded with
// nullptr, which habilitaEvento skips.
const char *const kGruposEvento[][4] = {
    {"EventoCHEntra", "EventoCHSalida", "EventoCHSabado", "EventoCHDomingo"},
    {"EventoHoras", nullptr, nullptr, nullptr},
    {"EventoIncidencia", nullptr, nullptr, nullptr},
    {"EventoMotivo", "EventoSubTipo", nullptr, nullptr},
};

// Gives an index that is valid for kTiposEvento whatever the row holds: a missing field, a null, a
// negative value or 11 and above all become 0.
int eventoTipo(const ClientDataSet &ds)
{
    const Field *f = ds.findField(QStringLiteral("EventoTipo"));
    const int tipo = f == nullptr || f->isNull() ? 0 : f->asInteger();
    return tipo >= 0 && tipo < int(std::size(kTiposEvento)) ? tipo : 0;
}

// Sets which controls can be used from the event type in the row, without changing any value. It
// is called when the dialog is shown and after the user picks another type.
void habilitaEvento(EditaTabla &d)
{
    VelaClientDataSet *ds = d.tabla();
    // Without an open data set there is no type to read, and the controls stay as they were.
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    const TipoEvento &t = kTiposEvento[eventoTipo(*ds)];
    for (int g = 0; g < int(std::size(kGruposEvento)); ++g) {
        // Goes through every group and not only the chosen one, so that the controls of the
        // previous type are switched off in the same pass.
        for (const char *campo : kGruposEvento[g]) {
            if (campo != nullptr) {
                d.habilitaCampo(QString::fromLatin1(campo), g == t.grupo);
            }
        }
    }
    d.habilitaCampo(QStringLiteral("EventoDiaInicio"), t.fechas);
    d.habilitaCampo(QStringLiteral("EventoDiaFin"), t.fechas && t.fin);
    // The lookup offers only incidences of the kind that suits the type: type 3 filters by (
    // TB_INCIDEN = 1 ) and type 5 by ( TB_INCIDEN = 2 ). For types outside group 2 the filter is
    // emptied, so that none is left over from an earlier type.
    if (auto *incidencia = qobject_cast<VelaKeyLookup *>(d.control(QStringLiteral("EventoIncidencia")))) {
        incidencia->setFiltro(t.grupo == 2 ? QStringLiteral("( TB_INCIDEN = %1 )").arg(t.incidencia)
                                           : QString());
    }
}

// A type chosen by the user: the values the other groups held go.
void cambiaTipoEvento(EditaTabla &d)
{
    VelaClientDataSet *ds = d.tabla();
    // In Browse no row is being edited, so there is nothing to write into.
    if (ds == nullptr || !ds->isActive() || ds->state() == DataSetState::Browse) {
        return;
    }
    const int tipo = eventoTipo(*ds);
    // Cleared even when the new type also takes an incidence, because the old one may be of a kind
    // that the new filter excludes: going from type 3 to type 4 changes the filter from 1 to 4.
    ds->field(QStringLiteral("EventoIncidencia")).setAsString(QString());
    // Type 8 is the one that uses the dismissal fields, so it keeps them and loses the end day
    // instead.
    if (tipo != 8) {
        ds->field(QStringLiteral("EventoMotivo")).setAsString(QString());
        ds->field(QStringLiteral("EventoSubTipo")).setAsInteger(0);
    } else {
        ds->field(QStringLiteral("EventoDiaFin")).setAsInteger(0);
    }
    // Types 1 and 2 start at one hour and the rest at zero; hours typed before the type was
    // changed are overwritten.
    ds->field(QStringLiteral("EventoHoras")).setAsFloat(tipo == 1 || tipo == 2 ? 1 : 0);
    // The end day is disabled for this type, so a leftover value could not be corrected by the
    // user, yet antesDeEscribir would still compare it: start 5 with an old end of 3 would block
    // saving. Zero passes that check.
    if (tipo == 7) {
        ds->field(QStringLiteral("EventoDiaFin")).setAsInteger(0);
    }
    // Comes last, once the row has its new values, to bring the controls in line with the type.
    habilitaEvento(d);
}

} // namespace

// Describes the event dialog and, in reglas, the behaviour that a plain description cannot
// express: how it reacts to a new type, what it fills in when shown and what it checks before
// writing. lookups is moved into the structure and resolves the "cdsIncidencias" and
// "cdsMotivoBaja" names.
ConfigEdicionTabla configEditEventoPrueba(DmSistema &dm,
                                          std::function<VelaLookupDataSet *(const QString &)> lookups)
{
    // Shared by the two day fields, so that both carry exactly the same group text.
    const char *fechas = " Fechas donde se genera el evento ";
    ConfigEdicionTabla config{
        .dataSet = "cdsEventosCasoPruebas",
        .caption = "Evento",
        .derecho = 782,
        .ayuda = kAyudaEvento,
        .campos = {{.campo = "EventoTipo",
                    .etiqueta = "Tipo:",
                    .tipo = TipoControlTabla::Lista,
                    .lista = ListasFijas::lfTipoEventos},
                   {.campo = "EventoDiaInicio",
                    .etiqueta = "Dia Inicio:",
                    .tipo = TipoControlTabla::Numero,
                    .mascara = MascaraNumerica::mnEmpleado,
                    .grupo = fechas},
                   {.campo = "EventoDiaFin",
                    .etiqueta = "Dia Fin/Regresa:",
                    .tipo = TipoControlTabla::Numero,
                    .mascara = MascaraNumerica::mnEmpleado,
                    .grupo = fechas},
                   {.campo = "EventoHoras",
                    .etiqueta = "Horas:",
                    .tipo = TipoControlTabla::Numero,
                    .mascara = MascaraNumerica::mnHoras,
                    .grupo = " Cantidad de horas "},
                   {.campo = "EventoIncidencia",
                    .etiqueta = "Incidencia:",
                    .tipo = TipoControlTabla::Lookup,
                    .lookup = "cdsIncidencias",
                    .grupo = " Subtipo de incidencia "},
                   {.campo = "EventoCHEntra",
                    .etiqueta = "Agregar Checada de Entrada: ",
                    .tipo = TipoControlTabla::Check,
                    .grupo = " Checadas "},
                   {.campo = "EventoCHSalida",
                    .etiqueta = "Agregar Checada de Salida: ",
                    .tipo = TipoControlTabla::Check,
                    .grupo = " Checadas "},
                   {.campo = "EventoCHSabado",
                    .etiqueta = "Considerar Sábados: ",
                    .tipo = TipoControlTabla::Check,
                    .grupo = " Checadas "},
                   {.campo = "EventoCHDomingo",
                    .etiqueta = "Considerar Días de Descanso: ",
                    .tipo = TipoControlTabla::Check,
                    .grupo = " Checadas "},
                   {.campo = "EventoMotivo",
                    .etiqueta = "Motivo Baja:",
                    .tipo = TipoControlTabla::Lookup,
                    .lookup = "cdsMotivoBaja",
                    .grupo = " Datos de Baja "},
                   {.campo = "EventoSubTipo",
                    .etiqueta = "Sub Tipo:",
                    .tipo = TipoControlTabla::Lista,
                    .lista = ListasFijas::lfSubTipoEventos,
                    .grupo = " Datos de Baja "}},
        .alto = 520,
        .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsEventosCasoPruebas(); },
        .lookups = std::move(lookups)};
    // Receives the dialog and hooks the rules into it. The functions stored in d capture d by
    // reference, which holds because they live inside it; dm must outlive the dialog.
    config.reglas = [&dm](EditaTabla &d) {
        if (auto *tipo = qobject_cast<VelaKeyCombo *>(d.control(QStringLiteral("EventoTipo")))) {
            // QComboBox emits activated only when the user makes a choice, not when code changes
            // the index. Loading an existing event therefore does not clear its values through
            // cambiaTipoEvento. With d as the context, the connection ends with the dialog.
            QObject::connect(tipo, &QComboBox::activated, &d, [&d, tipo] {
                VelaClientDataSet *ds = d.tabla();
                if (ds != nullptr && ds->isActive() && ds->state() != DataSetState::Browse) {
                    // The type is written to the row first, because cambiaTipoEvento reads it from
                    // the data set and not from the combo.
                    ds->field(QStringLiteral("EventoTipo")).setAsInteger(tipo->valor());
                }
                cambiaTipoEvento(d);
            });
        }
        d.alMostrar = [&d] {
            VelaClientDataSet *ds = d.tabla();
            // Defaults go only into a row being inserted or edited; an event that is just being
            // viewed is not touched.
            if (ds != nullptr && ds->isActive() && ds->state() != DataSetState::Browse) {
                // Only nulls are filled, so days already stored are kept. A new event starts on
                // day 1 with end day 0, which the check before writing takes as "no end day".
                if (ds->field(QStringLiteral("EventoDiaInicio")).isNull()) {
                    ds->field(QStringLiteral("EventoDiaInicio")).setAsInteger(1);
                }
                if (ds->field(QStringLiteral("EventoDiaFin")).isNull()) {
                    ds->field(QStringLiteral("EventoDiaFin")).setAsInteger(0);
                }
            }
            // Outside the condition above, because the controls must match the type also when the
            // row is only viewed.
            habilitaEvento(d);
        };
        d.antesDeEscribir = [&d, &dm] {
            VelaClientDataSet *ds = d.tabla();
            const int inicio = ds->field(QStringLiteral("EventoDiaInicio")).asInteger();
            const int fin = ds->field(QStringLiteral("EventoDiaFin")).asInteger();
            // An end day of 0 means there is none and is not compared: start 5 with end 0 passes,
            // start 5 with end 5 passes, and start 5 with end 3 shows the error and returns false.
            if (fin != 0 && inicio > fin) {
                dialogoError(d.windowTitle(),
                             QStringLiteral("Fecha de inicio no puede ser mayor a fecha fin"), 0);
                return false;
            }
            // The event is tied to the case on the current row of cdsCasosPrueba, so that row must
            // not move while the event dialog is open.
            const int caso = dm.cdsCasosPrueba().field(QStringLiteral("PruebaCasoID")).asInteger();
            for (const char *campo : {"PruebaID", "PruebaCasoID"}) {
                // findField gives nullptr for a field the data set does not have, and that field
                // is then passed over.
                if (Field *f = ds->findField(QString::fromLatin1(campo))) {
                    f->setAsInteger(caso);
                }
            }
            // A new event takes its number from the server.
            if (Field *id = ds->findField(QStringLiteral("EventoID")); id != nullptr && id->isNull()) {
                id->setAsInteger(0);
            }
            return true;
        };
    };
    return config;
}

// Reshapes the inherited master-detail dialog for a case and its events: adds the general data
// above the pages, renames and reorders the tabs and takes over the three row buttons. Data is
// bound later, in conectaDatos.
SistEditCasosPrueba::SistEditCasosPrueba(DmSistema &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("SistEditCasosPrueba"));
    setWindowTitle(QStringLiteral("Caso de Prueba"));
    setIndexDerechos(kDerechoCasos);
    setContextoAyuda(this, kAyudaCasos);
    auto *generales = new QWidget(areaEdicion());
    // The general fields go above what the base already placed there, hence position 0.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaEdicion()->layout())) {
        vertical->insertWidget(0, generales);
    }
    auto *forma = new QFormLayout(generales);
    // Created by hand and not through casoControl, so it is not bound to the row: conectaDatos
    // sets its key and escribirCambios writes it back.
    m_escenario = new VelaKeyLookup(generales);
    m_escenario->setObjectName(QStringLiteral("EscenarioCodigo"));
    m_escenario->setLookupDataset(&m_dm.cdsEscenario());
    // A case does not change scenario here; the control only shows it.
    m_escenario->setEnabled(false);
    forma->addRow(QStringLiteral("Escenario:"), m_escenario);
    m_descripcion = casoControl<VelaDBEdit>("PruebaDesc", generales, m_controles);
    forma->addRow(QStringLiteral("Caso de prueba:"), m_descripcion);
    auto *empleado = casoControl<VelaDBNumero>("CB_CODIGO", generales, m_controles);
    empleado->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    forma->addRow(QStringLiteral("Empleado:"), empleado);
    auto *comentarios = new QVBoxLayout(datos());
    comentarios->addWidget(casoControl<MemoTabla>("PruebaComenta", datos(), m_controles));
    // Pages are located with indexOf, so these lines do not depend on the order in which the base
    // added them.
    pageControl()->setTabText(pageControl()->indexOf(datos()), QStringLiteral("Comentarios"));
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QStringLiteral("Eventos"));
    pageControl()->tabBar()->moveTab(pageControl()->indexOf(tabla()), 0);
    bbAgregar()->setText(QStringLiteral(" Agregar Evento"));
    bbBorrar()->setText(QStringLiteral("  Borrar Evento"));
    bbModificar()->setText(QStringLiteral(" Modificar Evento"));
    for (QPushButton *boton : {bbAgregar(), bbBorrar(), bbModificar()}) {
        // Drops the click connections from the buttons to this dialog before the new ones are
        // made. Otherwise a click could also run an inherited handler; done after the connects
        // below, it would remove those as well.
        disconnect(boton, &QPushButton::clicked, this, nullptr);
    }
    connect(bbAgregar(), &QPushButton::clicked, this, &SistEditCasosPrueba::agregaEvento);
    connect(bbModificar(), &QPushButton::clicked, this, &SistEditCasosPrueba::modificaEvento);
    connect(bbBorrar(), &QPushButton::clicked, this, &SistEditCasosPrueba::borraEvento);
    // A double click on a row does the same as the modify button.
    connect(gridRenglones(), &QAbstractItemView::doubleClicked, this, &SistEditCasosPrueba::modificaEvento);
    // Enter in the events moves to the next column the user may change; past the last one the
    // focus goes to the dialog's way out.
    connect(gridRenglones(), &VelaDbGrid::recordActivated, this, [this](int accion) {
        if (accion != VelaDbGrid::Enter) {
            return;
        }
        const int columna = siguienteColumna();
        const int renglon = gridRenglones()->currentIndex().row();
        // With no current row there is no cell to move to, but the focus can still leave the grid
        // below.
        if (renglon >= 0) {
            gridRenglones()->setCurrentIndex(gridRenglones()->model()->index(renglon, columna));
        }
        // The next column being the first one means that the search has wrapped around, so the
        // last column was already reached.
        if (columna == primerColumna()) {
            enfocaBotonSalida();
        }
    });
    setFirstControl(m_descripcion);
    resize(620, 480);
}

SistEditCasosPrueba::~SistEditCasosPrueba()
{
    // Cuts the signals of the data source to this object before the base classes are torn down, so
    // that none reaches it when its own part no longer exists.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Binds the dialog to the current case and loads its events. As the dialog is kept between
// openings, whatever depends on the case is set again here and not in the constructor.
void SistEditCasosPrueba::conectaDatos()
{
    VelaLookupDataSet &casos = m_dm.cdsCasosPrueba();
    m_dm.cdsEscenario().conectar();
    dataSource()->setDataSet(&casos);
    enlazaControlesPorNombre(m_controles, dataSource());
    const bool nuevo = casos.state() == DataSetState::Insert;
    // A row being inserted has no scenario of its own yet, so the code comes from the current row
    // of cdsEscenario; an existing case shows the one it was saved with.
    m_escenario->setLlave(nuevo ? m_dm.cdsEscenario().field(QStringLiteral("EscenarioCodigo")).asString()
                                : casos.field(QStringLiteral("EscenarioCodigo")).asString());
    VelaLookupDataSet &eventos = m_dm.cdsEventosCasoPruebas();
    // Reloaded on each connection, as the events held may be those of the case opened before.
    eventos.refrescar();
    // The grid is detached while the fields change visibility and attached again at the end, so it
    // meets the columns in their final state.
    dsRenglon()->setDataSet(nullptr);
    // The grid shows the type and the two dates alone.
    if (eventos.isActive()) {
        for (int i = 0; i < eventos.fieldCount(); ++i) {
            // Everything is hidden first, so a field added to the data set later stays out of the
            // grid until it is named below.
            eventos.fieldAt(i).setVisible(false);
        }
        for (const auto &[campo, titulo] :
             {std::pair{"EventoTipo", "Tipo"}, std::pair{"EventoFechaInicio", "Inicio"},
              std::pair{"EventoFechaFin", "Fin"}}) {
            if (Field *f = eventos.findField(QString::fromLatin1(campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
    }
    dsRenglon()->setDataSet(&eventos);
}

void SistEditCasosPrueba::habilitaControles()
{
    BaseEdicionRenglon::habilitaControles();
    const ClientDataSet *casos = dataSetEdicion();
    // Events need a saved case, because each one stores its PruebaCasoID. While the case is being
    // inserted or edited, or when there is no open data set, the three buttons stay disabled.
    const bool existe = casos != nullptr && casos->isActive() && casos->state() == DataSetState::Browse;
    for (QPushButton *boton : {bbAgregar(), bbBorrar(), bbModificar()}) {
        boton->setEnabled(existe);
    }
}

void SistEditCasosPrueba::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    // The dialog is reused, so without this it would reappear on whichever tab was used last.
    pageControl()->setCurrentWidget(tabla());
}

void SistEditCasosPrueba::hideEvent(QHideEvent *event)
{
    BaseEdicionRenglon::hideEvent(event);
    // Refreshes the case list only when no row is pending, so that hiding the dialog does not
    // reload the set in the middle of an edit.
    if (m_dm.cdsCasosPrueba().isActive() && m_dm.cdsCasosPrueba().state() == DataSetState::Browse) {
        m_dm.cdsCasosPrueba().refrescar();
    }
}

// A new case closes once saved, so that it is opened again to take its events.
void SistEditCasosPrueba::escribirCambios()
{
    VelaLookupDataSet &casos = m_dm.cdsCasosPrueba();
    // What is typed reaches the row only when the row is posted.
    if (m_descripcion->property("text").toString().trimmed().isEmpty()) {
        // The check looks at the text in the control, trimmed, so a description made of blanks is
        // refused too. Returning here leaves the row unposted and the dialog open.
        dialogoError(windowTitle(),
                     QString::fromUtf8("La descripción del caso de prueba no puede quedar vacía"), 0);
        m_descripcion->setFocus();
        return;
    }
    const bool nuevo = !bbAgregar()->isEnabled();
    // The scenario control is not bound to the row, so its key has to be copied before the base
    // saves.
    casos.field(QStringLiteral("EscenarioCodigo")).setAsString(m_escenario->llave());
    // A new case takes its number from the server.
    if (Field *id = casos.findField(QStringLiteral("PruebaCasoID")); id != nullptr && id->isNull()) {
        id->setAsInteger(0);
    }
    BaseEdicionRenglon::escribirCambios();
    if (nuevo && casos.state() == DataSetState::Browse && !casos.huboErrores()) {
        close();
    }
}

// Tells whether there is an event to work on and, if not, informs the user itself, so callers
// simply stop on false.
bool SistEditCasosPrueba::hayEventos()
{
    if (m_dm.cdsEventosCasoPruebas().isActive() && m_dm.cdsEventosCasoPruebas().recordCount() > 0) {
        return true;
    }
    dialogoInformacion(QStringLiteral("Eventos por caso"), QStringLiteral("No Hay Datos Para Modificar"), 0);
    return false;
}

void SistEditCasosPrueba::agregaEvento()
{
    m_dm.cdsEventosCasoPruebas().agregar();
}

void SistEditCasosPrueba::modificaEvento()
{
    if (hayEventos()) {
        m_dm.cdsEventosCasoPruebas().modificar();
    }
}

void SistEditCasosPrueba::borraEvento()
{
    // Checked from left to right: with no events the user gets the notice and is not asked to
    // confirm a deletion.
    if (hayEventos() &&
        dialogoConfirma(QString::fromUtf8("¡ Atención !"), QStringLiteral("¿ Desea borrar este registro ?"),
                        0, MsgDlgBtn::mbCancel)) {
        m_dm.cdsEventosCasoPruebas().borrar();
    }
}

// lookups matters only when the event dialog is built; once that dialog exists, the one passed in
// later calls is ignored and the first stays in use.
bool abreEdicionPollEscenarios(DmSistema &dm, const QString &clase,
                               std::function<VelaLookupDataSet *(const QString &)> lookups)
{
    // Treated apart from the map, because this dialog is a class of its own and not an EditaTabla
    // with a description.
    if (clase == QLatin1String("SistEditCasosPrueba")) {
        QPointer<SistEditCasosPrueba> &casos = edicionCasos();
        if (casos.isNull()) {
            casos = new SistEditCasosPrueba(dm);
            registraFormaDeAplicacion(casos.data());
        }
        ejecutaModal(*casos);
        return true;
    }
    // Adds an empty entry when the class is new. A null entry, whether new or left by a destroyed
    // dialog, leads to building the dialog again.
    QPointer<EditaTabla> &forma = edicionesPollEscenarios()[clase];
    if (forma.isNull()) {
        if (clase == QLatin1String("SistEditPoll")) {
            forma = new EditaTabla(configEditPoll(dm));
        } else if (clase == QLatin1String("SistEditEscenarioPrueba")) {
            forma = new EditaTabla(configEditEscenario(dm));
        } else if (clase == QLatin1String("SistEditEventoPrueba")) {
            forma = new EditaTabla(configEditEventoPrueba(dm, std::move(lookups)));
        } else {
            // Removes the entry added above so that an unknown name leaves no trace. forma refers
            // to it and is not valid from here on.
            edicionesPollEscenarios().erase(clase);
            return false;
        }
        forma->setObjectName(clase);
        registraFormaDeAplicacion(forma.data());
    }
    // True only says that the class is known and its dialog was run; how the user closed it is not
    // reported.
    ejecutaModal(*forma);
    return true;
}

// Looks only in the map, so the case dialog, kept in edicionCasos, is not found here. Asking for a
// class that was never opened adds no entry.
EditaTabla *edicionPollEscenarios(const QString &clase)
{
    const auto it = edicionesPollEscenarios().find(clase);
    return it != edicionesPollEscenarios().end() ? it->second.data() : nullptr;
}

void liberaEdicionPollEscenarios()
{
    // Deleting also empties the QPointer, so a later opening builds a new dialog instead of
    // reaching the old one. If the dialog was never made, this deletes a null pointer, which does
    // nothing.
    delete edicionCasos().data();
    for (auto &[clase, forma] : edicionesPollEscenarios()) {
        delete forma.data();
    }
    edicionesPollEscenarios().clear();
}

} // namespace cardo
