#include "asistencia/widgets/wizards_autorizacion.h"

#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "ui/forms/edicion_comun.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace cardo {

namespace {

const char *const kWaSeleccione = "Seleccione Los Empleados Deseados";

// ---- Global authorization of hours ----
const char *const kAhCaption = "Autorización de Extras y Permisos Globales";
const char *const kAhTitulo = "Autorizar Extras y Permisos Globales";
const char *const kAhDescripcion = "Registros de autorizaciones de Horas Extras y Permisos.";
const char *const kAhAdvertencia =
    "Se registrarán las autorizaciones y cambios en el rango de fechas a los empleados seleccionados.";
const char *const kAhFechas = "Fecha Inicial Mayor A Fecha Final";
const char *const kAhHorarioVacio = "El Horario no Puede Quedar Vacío";
const char *const kAhHorasCero = "El Número de %1 Tiene que ser Mayor a Cero";
const char *const kAhSinOpcion =
    "Se Tiene que Seleccionar por lo Menos UNA Opción de\nCambio, Autorización o "
    "Cancelación";
const int kAhAyuda = 20234;
// The setting that refuses inactive schedule codes.
const int kAhGlobalInactivos = 291;
const char *const kAhInactivo = "Código Inactivo!!!";

// The eight kinds in the order of the page: the caption, the list index and the parameters.
struct WaTipo
{
    const char *caption;
    int indice;
    const char *autorizar;
    const char *horas;
    const char *motivo;
};
const WaTipo kAhTipos[] = {
    {"Horas E&xtras:", 2, "AutorizarExtras", "Extras", "MotivoExtras"},
    {"&Descanso Trabajado:", 3, "AutorizarDescanso", "Descanso", "MotivoDescanso"},
    {"Permiso Con &Goce:", 0, "AutorizarConGoce", "ConGoce", "MotivoConGoce"},
    {"Permiso Sin G&oce:", 1, "AutorizarSinGoce", "SinGoce", "MotivoSinGoce"},
    {"Permiso c/Goce E&ntrada:", 4, "AutorizarConGoceE", "ConGoceE", "MotivoConGoceE"},
    {"Permiso s/Goce Ent&rada:", 5, "AutorizarSinGoceE", "SinGoceE", "MotivoSinGoceE"},
    {"Prepagadas &Fuera Jornada:", 6, "AutorizarPrepFueraJor", "PrepFueraJor", "MotivoPrepFueraJor"},
    {"Prepagadas Dentro &Jornada:", 7, "AutorizarPrepDentroJor", "PrepDentroJor", "MotivoPrepDentroJor"},
};
const char *const kAhCancelar[][2] = {
    {"lAutExtras", "Horas Extras"},        {"lAutDescanso", "Descanso Trabajado"},
    {"lAutConGoce", "Permisos Con Goce"},  {"lAutSinGoce", "Permisos Sin Goce"},
    {"lAutHorasPrep", "Horas Prepagadas"},
};
const char *const kAhParametrosCancelar[] = {"CancelarExtras", "CancelarDescansos", "CancelarPermisosConGoce",
                                             "CancelarPermisosSinGoce", "CancelarHorasPrepagadas"};

// ---- Holidays ----
struct WaFestivo
{
    const char *caption;
    const char *titulo;
    const char *descripcion;
    const char *grupo;
    const char *primera;
    const char *primeraCaption;
    const char *segunda;
    const char *segundaCaption;
    const char *opcion;
    const char *advertencia;
    int ayuda;
    const char *arrancador;
};
const WaFestivo kFestivos[] = {
    {"Intercambio de festivos", "Intercambiar Dias Festivos",
     "Proceso para intercambio de Días Festivos en el calendario del empleado.", " Fechas Intercambio ",
     "FechaOriginal", "&Original:", "FechaNueva", "&Nueva:", "Intercambiar horarios de las tarjetas",
     "Se registrará el intercambio de festivo para las fechas indicadas a los empleados seleccionados.",
     224000, "IntercambioFestivo"},
    {"Cancelación de Excepciones de Festivos", "Cancelar Excepciones de Festivos",
     "Proceso para cancelar las excepciones asignadas de días festivos.", "Periodo a Cancelar",
     "FechaInicial", "Fecha &Inicial:", "FechaFinal",
     "Fecha &Final:", "Reasignar a las tarjetas el horario automático determinado por el sistema",
     "Se cancelarán las excepciones de festivos en el periodo indicado a los empleados seleccionados.",
     225000, "CancelarExcepcionesFestivos"},
    {"Registro Excepciones de Festivos", "Registrar Excepciones de Festivos",
     "Proceso para registro excepciones de días festivos en el calendario del empleado.",
     " Asignación de Festivo ", "FechaTarjeta", "Fecha de &Tarjeta:", nullptr, nullptr,
     "Asignar horario de festivo trabajado del turno",
     "Al aplicar el proceso se registrarán las excepciones de festivos en el periodo indicado a los "
     "empleados seleccionados.",
     1000006, "RegistrarExcepcionesFestivos"},
};
const char *const kFeIguales = "Las fechas original y nueva deben ser diferentes";
const char *const kFeRango = "La fecha final debe ser mayor o igual a la fecha inicial";

// ---- Pre-payroll ----
const char *const kPnCaption = "Autorización Prenómina";
const char *const kPnTitulo = "Autorizar/Desautorizar Prenomina";
const char *const kPnDescripcion = "Se autorizara o desautorizara la prenómina a un grupo de empleados.";
const char *const kPnAdvertencia =
    "Se realizará la %1 de la prenómina activa para los empleados seleccionados.";
const int kPnAyuda = 437000;
const int kPnDerecho = 622;

// ---- Import ----
const char *const kImCaption = "Importación de Clasificaciones Temporales";
const char *const kImDescripcion =
    "Importación de clasificaciones de niveles del empleado en cierta fecha mediante un archivo de texto.";
const char *const kImAdvertencia =
    "Las clasificaciones temporales en el archivo importado serán aplicados a los empleados seleccionados.";
const char *const kImArchivoDefault = "CLASIFICACIONES.DAT";
const char *const kImSinArchivo = "Debe Especificarse un Archivo a Importar";
const char *const kImNoExiste = "El Archivo %1 No Existe";
const char *const kImVerificado = "El Archivo %1 Ya Fué Verificado !\nVolver a Verificar ?";
const int kImAyuda = 430000;
const int kImNivelesVisibles = 9;
const int kImAnchoMaximo = 1280;

VelaFecha *waFecha(const char *nombre, QWidget *padre, int x, int y)
{
    auto *fecha = new VelaFecha(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    // Wide enough for the whole date with its buttons.
    fecha->setGeometry(x, y, std::max(140, fecha->sizeHint().width()), 22);
    return fecha;
}

// A caption without its accelerator and its colon: the kind's text in the messages.
QString waTextoCaption(const char *caption)
{
    QString texto = QString::fromUtf8(caption);
    texto.remove(u'&');
    if (texto.endsWith(u':')) {
        texto.chop(1);
    }
    return texto;
}

void waConecta(VelaLookupDataSet *tabla)
{
    if (tabla != nullptr && !tabla->isActive()) {
        tabla->conectar();
    }
}

// The columns of the classification lists: the fields given, then the levels in use under their
// names, then the fields after.
std::vector<std::pair<QString, QString>>
waColumnasNiveles(std::vector<std::pair<QString, QString>> antes, int numNiveles,
                  const std::function<QString(int)> &nombreNivel,
                  const std::vector<std::pair<QString, QString>> &despues)
{
    const int niveles = std::clamp(numNiveles, 0, kImNivelesVisibles);
    for (int i = 1; i <= niveles; ++i) {
        antes.emplace_back(QStringLiteral("CB_NIVEL%1").arg(i),
                           nombreNivel ? nombreNivel(i) : QStringLiteral("Nivel %1").arg(i));
    }
    antes.insert(antes.end(), despues.begin(), despues.end());
    return antes;
}

void waFormatoFecha(ClientDataSet *ds, const char *campo)
{
    if (ds == nullptr) {
        return;
    }
    if (Field *f = ds->findField(QLatin1String(campo))) {
        f->setDisplayFormat(QStringLiteral("dd/mmm/yyyy"));
    }
}

} // namespace

// ---- WizAsistAutorizarHoras ----

WizAsistAutorizarHoras::WizAsistAutorizarHoras(const ContextoWizardsAutorizacion &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistAutorizarHoras"));
    setWindowTitle(QString::fromUtf8(kAhCaption));
    setProperty("ayuda", kAhAyuda);
    setArrancador("AutorizarHoras");
    setEncabezado(paginaParametros(), QString::fromUtf8(kAhTitulo), QString::fromUtf8(kAhDescripcion));
    seleccionar()->show();
    QWidget *pagina = paginaParametros();

    m_fechaInicial = waFecha("FechaInicial", pagina, 130, 4);
    etiquetaDe(QStringLiteral("Fecha &Inicial:"), m_fechaInicial, pagina, 4, 4, 122);
    m_fechaFinal = waFecha("FechaFinal", pagina, 420, 4);
    etiquetaDe(QStringLiteral("Fecha &Final:"), m_fechaFinal, pagina, 300, 4, 116);

    auto *cambiar = new QGroupBox(QStringLiteral(" Cambiar "), pagina);
    cambiar->setObjectName(QStringLiteral("Cambiar"));
    cambiar->setGeometry(8, 32, 680, 76);
    m_lHorario = new QCheckBox(QStringLiteral("&Horario:"), cambiar);
    m_lHorario->setObjectName(QStringLiteral("lHorario"));
    m_lHorario->setGeometry(12, 18, 200, 22);
    m_horario = new VelaKeyLookup(cambiar);
    m_horario->setObjectName(QStringLiteral("Horario"));
    m_horario->setLookupDataset(m_contexto.horarios);
    m_horario->setEditarSoloActivos(true);
    m_horario->setGeometry(220, 18, 400, 22);
    m_lTipoDia = new QCheckBox(QString::fromUtf8("&Tipo de Día:"), cambiar);
    m_lTipoDia->setObjectName(QStringLiteral("lTipoDia"));
    m_lTipoDia->setGeometry(12, 46, 200, 22);
    m_tipoDia = new VelaKeyCombo(cambiar);
    m_tipoDia->setObjectName(QStringLiteral("iTipoDia"));
    m_tipoDia->setListaFija(ListasFijas::lfStatusAusencia);
    m_tipoDia->setGeometry(220, 46, 160, 22);

    auto *autorizar = new QGroupBox(QStringLiteral(" Autorizar "), pagina);
    autorizar->setObjectName(QStringLiteral("Autorizar"));
    autorizar->setGeometry(8, 112, 680, 250);
    int y = 18;
    for (const WaTipo &t : kAhTipos) {
        Autorizacion a{};
        a.indice = t.indice;
        a.check = new QCheckBox(QString::fromUtf8(t.caption), autorizar);
        a.check->setObjectName(QStringLiteral("l") + QString::fromLatin1(t.horas));
        a.check->setGeometry(12, y, 200, 22);
        a.horas = new VelaNumero(autorizar);
        a.horas->setObjectName(QStringLiteral("r") + QString::fromLatin1(t.horas));
        a.horas->setMascaraNumerica(MascaraNumerica::mnHoras);
        a.horas->setGeometry(220, y, 70, 22);
        a.horas->setValue(0);
        a.motivo = new VelaKeyLookup(autorizar);
        a.motivo->setObjectName(QStringLiteral("m") + QString::fromLatin1(t.horas));
        a.motivo->setLookupDataset(m_contexto.motivos);
        // Each kind offers its own motives and those valid for every kind.
        a.motivo->setFiltro(QStringLiteral("TB_TIPO = %1 OR TB_TIPO = %2").arg(-1).arg(t.indice));
        a.motivo->setGeometry(300, y, 370, 22);
        m_autorizaciones.push_back(a);
        y += 28;
    }

    auto *anterior = new QGroupBox(QStringLiteral(" En caso de Existir &Autorización "), pagina);
    anterior->setObjectName(QStringLiteral("D_ANTERIOR"));
    anterior->setGeometry(8, 366, 680, 50);
    int x = 16;
    for (const char *texto : {"Dejar Anterior", "Sumar", "Sustituir"}) {
        auto *radio = new QRadioButton(QString::fromUtf8(texto), anterior);
        radio->setObjectName(QStringLiteral("D_ANTERIOR%1").arg(m_anterior.size()));
        radio->setGeometry(x, 20, 200, 22);
        radio->setAutoExclusive(true);
        m_anterior.push_back(radio);
        x += 220;
    }

    auto *cancelar = new QGroupBox(QStringLiteral(" Cancelar "), pagina);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setGeometry(8, 420, 680, 80);
    m_lTemporales = new QCheckBox(QStringLiteral("Horarios Tem&porales"), cancelar);
    m_lTemporales->setObjectName(QStringLiteral("lTemporales"));
    m_lTemporales->setGeometry(12, 20, 180, 22);
    auto *deAutorizaciones = new QGroupBox(QStringLiteral(" Autori&zaciones de "), cancelar);
    deAutorizaciones->setObjectName(QStringLiteral("AutorizacionesDe"));
    deAutorizaciones->setGeometry(200, 8, 472, 66);
    for (std::size_t i = 0; i < std::size(kAhCancelar); ++i) {
        auto *check = new QCheckBox(QString::fromUtf8(kAhCancelar[i][1]), deAutorizaciones);
        check->setObjectName(QString::fromLatin1(kAhCancelar[i][0]));
        check->setGeometry(10 + int(i % 3) * 154, 16 + int(i / 3) * 24, 150, 22);
        m_cancelar.push_back(check);
    }

    const DateTime fecha = m_contexto.fechaAsistencia ? m_contexto.fechaAsistencia() : DateTime();
    m_fechaInicial->setValue(fecha);
    m_fechaFinal->setValue(fecha);
    m_tipoDia->setValor(0);
    for (QCheckBox *check : {m_lHorario, m_lTipoDia}) {
        connect(check, &QCheckBox::toggled, this, [this] { habilitaControles(); });
    }
    for (const Autorizacion &a : m_autorizaciones) {
        connect(a.check, &QCheckBox::toggled, this, [this] { habilitaControles(); });
    }
    habilitaControles();
    setParametrosControl(m_fechaInicial);
    resize(720, 660);
}

const WizAsistAutorizarHoras::Autorizacion &WizAsistAutorizarHoras::autorizacion(int indice) const
{
    for (const Autorizacion &a : m_autorizaciones) {
        if (a.indice == indice) {
            return a;
        }
    }
    throw Error(QStringLiteral("No hay autorización de índice %1").arg(indice));
}

int WizAsistAutorizarHoras::existeAnterior() const
{
    for (std::size_t i = 0; i < m_anterior.size(); ++i) {
        if (m_anterior[i]->isChecked()) {
            return int(i);
        }
    }
    return -1;
}

void WizAsistAutorizarHoras::habilitaControles()
{
    m_horario->setEnabled(m_lHorario->isChecked());
    m_tipoDia->setEnabled(m_lTipoDia->isChecked());
    for (const Autorizacion &a : m_autorizaciones) {
        a.horas->setEnabled(a.check->isChecked());
        a.motivo->setEnabled(a.check->isChecked());
    }
}

void WizAsistAutorizarHoras::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    waConecta(m_contexto.horarios);
    waConecta(m_contexto.motivos);
    advertencia()->setText(QString::fromUtf8(kAhAdvertencia));
}

void WizAsistAutorizarHoras::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    if (m_fechaInicial->value() > m_fechaFinal->value()) {
        canMove = errorEnControl(QString::fromUtf8(kAhFechas), m_fechaInicial);
        return;
    }
    // Every check box in the page's order: each ticked one is a choice; those with inputs are
    // checked, the first refusal stops.
    bool alguna = false;
    if (m_lHorario->isChecked()) {
        alguna = true;
        if (m_horario->llave().trimmed().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8(kAhHorarioVacio), m_horario->editLlave());
            return;
        }
    }
    alguna = alguna || m_lTipoDia->isChecked();
    for (std::size_t i = 0; i < m_autorizaciones.size(); ++i) {
        const Autorizacion &a = m_autorizaciones[i];
        if (!a.check->isChecked()) {
            continue;
        }
        alguna = true;
        const double horas = a.horas->value();
        if (!(horas > 0)) {
            canMove = errorEnControl(QString::fromUtf8(kAhHorasCero).arg(waTextoCaption(kAhTipos[i].caption)),
                                     a.horas);
            return;
        }
        QString mensaje;
        if (m_contexto.faltaMotivo && m_contexto.faltaMotivo(a.indice, horas, a.motivo->llave(), mensaje)) {
            canMove = errorEnControl(mensaje, a.motivo->editLlave());
            return;
        }
    }
    alguna = alguna || m_lTemporales->isChecked() ||
             std::any_of(m_cancelar.cbegin(), m_cancelar.cend(), [](QCheckBox *c) { return c->isChecked(); });
    if (!alguna) {
        canMove = errorEnControl(QString::fromUtf8(kAhSinOpcion), m_lHorario);
        return;
    }
    if (m_contexto.puedeCambiarTarjetaDlg &&
        !m_contexto.puedeCambiarTarjetaDlg(m_fechaInicial->value(), m_fechaFinal->value())) {
        canMove = false;
        return;
    }
    // An inactive schedule typed in: the lookup already shows why.
    if (m_contexto.globalBooleano && m_contexto.globalBooleano(kAhGlobalInactivos) &&
        m_horario->descripcion() == QString::fromUtf8(kAhInactivo)) {
        canMove = false;
    }
}

void WizAsistAutorizarHoras::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaInicial"), m_fechaInicial->value());
    p.addDate(QStringLiteral("FechaFinal"), m_fechaFinal->value());
    p.addBoolean(QStringLiteral("CambiarHorario"), m_lHorario->isChecked());
    p.addString(QStringLiteral("Horario"), m_horario->llave());
    p.addBoolean(QStringLiteral("CambiarTipoDia"), m_lTipoDia->isChecked());
    p.addInteger(QStringLiteral("TipoDia"), m_tipoDia->valor());
    // Hours and motives go for every kind, in the kinds' list order; the server reads the flags.
    for (int indice = 0; indice < 8; ++indice) {
        const Autorizacion &a = autorizacion(indice);
        const WaTipo &t = *std::find_if(std::begin(kAhTipos), std::end(kAhTipos),
                                        [indice](const WaTipo &w) { return w.indice == indice; });
        p.addBoolean(QString::fromLatin1(t.autorizar), a.check->isChecked());
        p.addFloat(QString::fromLatin1(t.horas), a.horas->value());
        p.addString(QString::fromLatin1(t.motivo), a.motivo->llave());
    }
    p.addInteger(QStringLiteral("ExisteAnterior"), existeAnterior());
    p.addBoolean(QStringLiteral("CancelarHorarioTemporal"), m_lTemporales->isChecked());
    for (std::size_t i = 0; i < m_cancelar.size(); ++i) {
        p.addBoolean(QString::fromLatin1(kAhParametrosCancelar[i]), m_cancelar[i]->isChecked());
    }
    p.addBoolean(QStringLiteral("AprobarAutorizaciones"),
                 m_contexto.aprobarAutorizaciones && m_contexto.aprobarAutorizaciones());
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                 m_contexto.puedeCambiarTarjeta && m_contexto.puedeCambiarTarjeta());

    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Del"), fechaCorta(m_fechaInicial->value()) + QStringLiteral(" al ") +
                                           fechaCorta(m_fechaFinal->value()));
    if (m_lHorario->isChecked()) {
        const QString llave = m_horario->llave().trimmed();
        const QString descripcion = m_horario->descripcion().trimmed();
        d.addString(QStringLiteral("Cambiar horario"),
                    descripcion.isEmpty() ? llave : llave + QStringLiteral(": ") + descripcion);
    }
    if (m_lTipoDia->isChecked()) {
        d.addString(QString::fromUtf8("Cambiar tipo de día"),
                    obtieneElemento(ListasFijas::lfStatusAusencia, m_tipoDia->valor()));
    }
    d.addString(QStringLiteral("Si existe aut."),
                obtieneElemento(ListasFijas::lfOperacionConflicto, existeAnterior() + 1));
}

// ---- WizAsistFestivo ----

WizAsistFestivo::WizAsistFestivo(Tipo tipo, const ContextoWizardsAutorizacion &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_tipo(tipo)
    , m_contexto(contexto)
{
    const WaFestivo &f = kFestivos[int(tipo)];
    setObjectName(QStringLiteral("WizAsistFestivo%1").arg(int(tipo)));
    setWindowTitle(QString::fromUtf8(f.caption));
    setProperty("ayuda", f.ayuda);
    setArrancador(f.arrancador);
    setEncabezado(paginaParametros(), QString::fromUtf8(f.titulo), QString::fromUtf8(f.descripcion));
    seleccionar()->show();

    auto *grupo = new QGroupBox(QString::fromUtf8(f.grupo), paginaParametros());
    grupo->setObjectName(QStringLiteral("GBFechas"));
    grupo->setGeometry(8, 8, 470, f.segunda != nullptr ? 90 : 62);
    m_primera = waFecha(f.primera, grupo, 150, 24);
    etiquetaDe(QString::fromUtf8(f.primeraCaption), m_primera, grupo, 4, 24, 142);
    if (f.segunda != nullptr) {
        m_segunda = waFecha(f.segunda, grupo, 150, 54);
        etiquetaDe(QString::fromUtf8(f.segundaCaption), m_segunda, grupo, 4, 54, 142);
    }
    m_festivoTrabajado = new QCheckBox(QString::fromUtf8(f.opcion), paginaParametros());
    m_festivoTrabajado->setObjectName(QStringLiteral("ckFestivoTrabajado"));
    m_festivoTrabajado->setGeometry(16, grupo->y() + grupo->height() + 12, 470, 22);
    m_festivoTrabajado->setChecked(true);

    const DateTime fecha = m_contexto.fechaAsistencia ? m_contexto.fechaAsistencia() : DateTime();
    m_primera->setValue(fecha);
    if (m_segunda != nullptr) {
        m_segunda->setValue(fecha);
    }
    setParametrosControl(m_primera);
}

void WizAsistFestivo::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kFestivos[int(m_tipo)].advertencia));
}

void WizAsistFestivo::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    const auto puerta = [this](DateTime inicial, DateTime final) {
        return !m_contexto.puedeCambiarTarjetaDlg || m_contexto.puedeCambiarTarjetaDlg(inicial, final);
    };
    switch (m_tipo) {
    case Tipo::Intercambio:
        if (m_primera->value() == m_segunda->value()) {
            canMove = errorEnControl(QString::fromUtf8(kFeIguales), m_segunda);
            return;
        }
        // Both days' cards change: the holiday leaves the original date and lands on the new one.
        canMove =
            puerta(m_segunda->value(), m_segunda->value()) && puerta(m_primera->value(), m_primera->value());
        return;
    case Tipo::Cancelar:
        if (m_primera->value() > m_segunda->value()) {
            canMove = errorEnControl(QString::fromUtf8(kFeRango), m_segunda);
            return;
        }
        canMove = puerta(m_primera->value(), m_segunda->value());
        return;
    case Tipo::Registrar:
        canMove = puerta(m_primera->value(), m_primera->value());
        return;
    }
}

void WizAsistFestivo::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    VelaParams &d = descripciones();
    const bool puede = m_contexto.puedeCambiarTarjeta && m_contexto.puedeCambiarTarjeta();
    switch (m_tipo) {
    case Tipo::Intercambio:
        p.addDate(QStringLiteral("FechaOriginal"), m_primera->value());
        p.addDate(QStringLiteral("FechaNueva"), m_segunda->value());
        p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"), puede);
        d.addDate(QStringLiteral("Fecha Original"), m_primera->value());
        d.addDate(QStringLiteral("Fecha Nueva"), m_segunda->value());
        break;
    case Tipo::Cancelar:
        p.addDate(QStringLiteral("FechaInicial"), m_primera->value());
        p.addDate(QStringLiteral("FechaFinal"), m_segunda->value());
        p.addBoolean(QStringLiteral("PuedeCambiarTarjetas"), puede);
        d.addDate(QStringLiteral("Fecha inicial"), m_primera->value());
        d.addDate(QStringLiteral("Fecha final"), m_segunda->value());
        break;
    case Tipo::Registrar:
        p.addDate(QStringLiteral("Fecha"), m_primera->value());
        p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"), puede);
        d.addDate(QStringLiteral("Fecha de Tarjeta"), m_primera->value());
        break;
    }
    p.addBoolean(QStringLiteral("FestivoTrabajado"), m_festivoTrabajado->isChecked());
    d.addString(QStringLiteral("Horario de Festivo trabajado"),
                m_festivoTrabajado->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// ---- AsisAutorizacionPreNominaGridSelect ----

AsisAutorizacionPreNominaGridSelect::AsisAutorizacionPreNominaGridSelect(VelaLookupDataSet *usuarios,
                                                                         QString usuarioActual,
                                                                         QWidget *parent)
    : BaseGridSelect(parent)
    , m_usuarios(usuarios)
    , m_usuarioActual(std::move(usuarioActual))
{
    setObjectName(QStringLiteral("AsisAutoricacionPreNominaGridSelect"));
    setWindowTitle(QString::fromUtf8(kWaSeleccione));
}

void AsisAutorizacionPreNominaGridSelect::showEvent(QShowEvent *event)
{
    ClientDataSet *ds = dataset();
    QString tituloUsuario = QString::fromUtf8("Autorizará");
    if (ds != nullptr) {
        waConecta(m_usuarios);
        if (Field *usuario = ds->findField(QStringLiteral("NO_SUP_OK"))) {
            usuario->setAlignment(FieldAlignment::Left);
            if (usuario->asInteger() != 0) {
                tituloUsuario = QStringLiteral("Autorizado por");
            }
            usuario->events().onGetText = [this](const Field &f, bool) {
                const int codigo = f.asInteger();
                if (codigo == 0) {
                    return m_usuarioActual;
                }
                const QString nombre = m_usuarios != nullptr
                                           ? m_usuarios->getDescripcion(QString::number(codigo)).trimmed()
                                           : QString();
                return nombre.isEmpty() ? QString::number(codigo) : nombre;
            };
        }
        for (const char *campo : {"NO_HORAS", "NO_DOBLES", "NO_TRIPLES", "NO_HORA_CG", "NO_HORA_SG",
                                  "NO_DES_TRA", "NO_DIAS_IN", "NO_DIAS_VA"}) {
            if (Field *f = ds->findField(QLatin1String(campo))) {
                f->setDisplayFormat(QStringLiteral("#,0.00"));
            }
        }
    }
    grid()->muestraSoloColumnas({{QStringLiteral("CB_CODIGO"), QString::fromUtf8("Código")},
                                 {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre")},
                                 {QStringLiteral("NO_HORAS"), QStringLiteral("Ordinarias")},
                                 {QStringLiteral("NO_DOBLES"), QStringLiteral("Dobles")},
                                 {QStringLiteral("NO_TRIPLES"), QStringLiteral("Triples")},
                                 {QStringLiteral("NO_HORA_CG"), QStringLiteral("Horas CG")},
                                 {QStringLiteral("NO_HORA_SG"), QStringLiteral("Horas SG")},
                                 {QStringLiteral("NO_DES_TRA"), QStringLiteral("Desc. Trab.")},
                                 {QStringLiteral("NO_DIAS_IN"), QStringLiteral("Incapacidades")},
                                 {QStringLiteral("NO_DIAS_VA"), QStringLiteral("Vacaciones")},
                                 {QStringLiteral("NO_SUP_OK"), tituloUsuario}});
    BaseGridSelect::showEvent(event);
    // Each column at least as wide as its caption.
    QHeaderView *cabecera = grid()->horizontalHeader();
    for (int c = 0; c < grid()->model()->columnCount(); ++c) {
        if (!grid()->isColumnHidden(c)) {
            const QString titulo = grid()->model()->headerData(c, Qt::Horizontal).toString();
            grid()->setColumnWidth(
                c, std::max(grid()->columnWidth(c), cabecera->fontMetrics().horizontalAdvance(titulo) + 25));
        }
    }
}

// ---- WizAsistAutorizacionPrenomina ----

WizAsistAutorizacionPrenomina::WizAsistAutorizacionPrenomina(const ContextoWizardsAutorizacion &contexto,
                                                             QWidget *parent)
    : WizNomBase(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("AutorizacionPrenomina"));
    setWindowTitle(QString::fromUtf8(kPnCaption));
    setProperty("ayuda", kPnAyuda);
    setArrancador("AutorizacionPreNomina");
    setEncabezado(paginaParametros(), QString::fromUtf8(kPnTitulo), QString::fromUtf8(kPnDescripcion));
    seleccionar()->show();

    auto *accion = new QGroupBox(QString::fromUtf8(" Acción "), paginaParametros());
    accion->setObjectName(QStringLiteral("gbAccion"));
    auto *fila = new QHBoxLayout(accion);
    m_autorizar = new QRadioButton(QStringLiteral("Autorizar"), accion);
    m_autorizar->setObjectName(QStringLiteral("chkAutorizar"));
    m_desautorizar = new QRadioButton(QStringLiteral("Desautorizar"), accion);
    m_desautorizar->setObjectName(QStringLiteral("chkDesAutorizar"));
    fila->addWidget(m_autorizar);
    fila->addWidget(m_desautorizar);
    fila->addStretch(1);
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout())) {
        cuerpo->insertWidget(cuerpo->indexOf(grupoNomina()) + 1, accion);
    }

    const auto derecho = [this](int bit) {
        return m_contexto.tieneDerecho && m_contexto.tieneDerecho(kPnDerecho, bit);
    };
    m_autorizar->setEnabled(derecho(1));
    m_desautorizar->setEnabled(derecho(2));
    if (!m_autorizar->isEnabled() && m_desautorizar->isEnabled()) {
        m_desautorizar->setChecked(true);
        m_autorizacion = 1;
    } else {
        m_autorizar->setChecked(true);
        m_autorizacion = 0;
    }
    connect(m_autorizar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_autorizacion = 0;
        }
    });
    connect(m_desautorizar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_autorizacion = 1;
        }
    });
}

void WizAsistAutorizacionPrenomina::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    alMostrarResumen();
}

void WizAsistAutorizacionPrenomina::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    if (DmCliente *cliente = contexto().cliente) {
        const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
        p.addInteger(QStringLiteral("Anio"), periodo.year);
        p.addInteger(QStringLiteral("Tipo"), periodo.tipo);
        p.addInteger(QStringLiteral("Periodo"), periodo.numero);
    }
    p.addInteger(QStringLiteral("Autorizacion"), m_autorizacion);
    descripciones().addString(QString::fromUtf8("Acción"), m_autorizacion == 0
                                                               ? QString::fromUtf8("Autorización")
                                                               : QString::fromUtf8("Desautorización"));
}

void WizAsistAutorizacionPrenomina::alMostrarResumen()
{
    WizNomBase::alMostrarResumen();
    advertencia()->setText(QString::fromUtf8(kPnAdvertencia)
                               .arg(m_autorizacion == 0 ? QString::fromUtf8("Autorización")
                                                        : QString::fromUtf8("Desautorización")));
}

bool WizAsistAutorizacionPrenomina::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    const QString usuario = m_contexto.nombreUsuario ? m_contexto.nombreUsuario() : QString();
    return muestraGridSelect(
        contexto().procesos->cdsDataSet(),
        [this, usuario] {
            return std::unique_ptr<BasicoGridSelect>(
                std::make_unique<AsisAutorizacionPreNominaGridSelect>(m_contexto.usuarios, usuario));
        },
        true);
}

// ---- The classification lists ----

AsiImportacionClasificacionesGridShow::AsiImportacionClasificacionesGridShow(
    int numNiveles, std::function<QString(int)> nombreNivel, QWidget *parent)
    : BaseGridShow(parent)
    , m_numNiveles(numNiveles)
    , m_nombreNivel(std::move(nombreNivel))
{
    setObjectName(QStringLiteral("AsiImportacionClasificacionesGridShow"));
    setWindowTitle(QStringLiteral("Lista de Errores Detectados"));
}

void AsiImportacionClasificacionesGridShow::showEvent(QShowEvent *event)
{
    waFormatoFecha(dataset(), "AU_FECHA");
    grid()->muestraSoloColumnas(
        waColumnasNiveles({{QStringLiteral("RENGLON"), QString::fromUtf8("Renglón")},
                           {QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
                           {QStringLiteral("AU_FECHA"), QStringLiteral("Fecha")},
                           {QStringLiteral("CB_PUESTO"), QStringLiteral("Puesto")},
                           {QStringLiteral("CB_CLASIFI"), QString::fromUtf8("Clasificación")},
                           {QStringLiteral("CB_TURNO"), QStringLiteral("Turno")}},
                          m_numNiveles, m_nombreNivel,
                          {{QStringLiteral("NUM_ERROR"), QStringLiteral("Errores")},
                           {QStringLiteral("DESC_ERROR"), QString::fromUtf8("Descripción de Errores")}}));
    const int ancho = std::clamp(m_numNiveles, 0, kImNivelesVisibles) * 75 + 500;
    resize(ancho, height());
    BaseGridShow::showEvent(event);
    // Wider when the columns need it, so that the reasons at the end show without scrolling.
    int columnas = 0;
    for (int c = 0; c < grid()->model()->columnCount(); ++c) {
        columnas += grid()->isColumnHidden(c) ? 0 : grid()->columnWidth(c);
    }
    resize(std::clamp(columnas + 48, ancho, std::max(ancho, kImAnchoMaximo)), height());
}

ImportarClasificacionesTemporalesGridSelect::ImportarClasificacionesTemporalesGridSelect(
    int numNiveles, std::function<QString(int)> nombreNivel, QWidget *parent)
    : BaseGridSelect(parent)
    , m_numNiveles(numNiveles)
    , m_nombreNivel(std::move(nombreNivel))
{
    setObjectName(QStringLiteral("ImportarClasificacionesTemporalesGridSelect"));
    setWindowTitle(QStringLiteral("Clasificaciones a Importar"));
}

void ImportarClasificacionesTemporalesGridSelect::showEvent(QShowEvent *event)
{
    waFormatoFecha(dataset(), "AU_FECHA");
    grid()->muestraSoloColumnas(
        waColumnasNiveles({{QStringLiteral("CB_CODIGO"), QString::fromUtf8("Código")},
                           {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre")},
                           {QStringLiteral("AU_FECHA"), QStringLiteral("Fecha")},
                           {QStringLiteral("CB_PUESTO"), QStringLiteral("Puesto")},
                           {QStringLiteral("CB_CLASIFI"), QString::fromUtf8("Clasificación")},
                           {QStringLiteral("CB_TURNO"), QStringLiteral("Turno")}},
                          m_numNiveles, m_nombreNivel, {}));
    BaseGridSelect::showEvent(event);
}

// ---- WizAsistImportacionClasificaciones ----

WizAsistImportacionClasificaciones::WizAsistImportacionClasificaciones(
    const ContextoWizardsAutorizacion &contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("ImportacionClasificaciones"));
    setWindowTitle(QString::fromUtf8(kImCaption));
    setProperty("ayuda", kImAyuda);
    setGlobal(contexto.proceso.global);
    setEncabezado(paginaParametros(), QString::fromUtf8(kImCaption), QString::fromUtf8(kImDescripcion));
    QWidget *pagina = paginaParametros();

    m_archivo = new QLineEdit(pagina);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_archivo->setGeometry(130, 12, 330, 22);
    etiquetaDe(QStringLiteral("A&rchivo:"), m_archivo, pagina, 4, 12, 122);
    m_archivoSeek = new QPushButton(QStringLiteral("..."), pagina);
    m_archivoSeek->setObjectName(QStringLiteral("ArchivoSeek"));
    m_archivoSeek->setToolTip(QString::fromUtf8("Buscar archivo de importación"));
    m_archivoSeek->setAutoDefault(false);
    m_archivoSeek->setGeometry(464, 12, 32, 22);
    m_formato = new VelaKeyCombo(pagina);
    m_formato->setObjectName(QStringLiteral("Formato"));
    m_formato->setListaFija(ListasFijas::lfFormatoASCII);
    m_formato->setGeometry(130, 42, 220, 22);
    etiquetaDe(QStringLiteral("&Formato ASCII:"), m_formato, pagina, 4, 42, 122);
    m_formatoFecha = new VelaKeyCombo(pagina);
    m_formatoFecha->setObjectName(QStringLiteral("cbFFecha"));
    m_formatoFecha->setListaFija(ListasFijas::lfFormatoImpFecha);
    m_formatoFecha->setGeometry(130, 72, 140, 22);
    etiquetaDe(QStringLiteral("For&mato Fechas:"), m_formatoFecha, pagina, 4, 72, 122);
    m_observaciones = new QLineEdit(pagina);
    m_observaciones->setObjectName(QStringLiteral("Observaciones"));
    m_observaciones->setGeometry(130, 102, 360, 22);
    etiquetaDe(QStringLiteral("&Observaciones:"), m_observaciones, pagina, 4, 102, 122);

    auto *panel = new QFrame(pagina);
    panel->setObjectName(QStringLiteral("PanelAnimation"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(130, 140, 360, 40);
    auto *linea = new QHBoxLayout(panel);
    auto *avance = new QProgressBar(panel);
    avance->setRange(0, 0);
    avance->setTextVisible(false);
    avance->setMaximumWidth(120);
    linea->addWidget(avance);
    linea->addWidget(new QLabel(QStringLiteral("Verificando Archivo ..."), panel), 1);
    panel->hide();
    m_panelAnimacion = panel;

    const QString carpeta = contexto.carpetaArchivo.isEmpty() ? QDir::currentPath() : contexto.carpetaArchivo;
    m_archivo->setText(QDir(carpeta).filePath(QString::fromLatin1(kImArchivoDefault)));
    m_formato->setValor(0);
    m_formatoFecha->setValor(1);
    connect(m_archivoSeek, &QPushButton::clicked, this, [this] {
        DialogoArchivo dialogo;
        dialogo.titulo = QStringLiteral("Seleccione el Archivo a Importar");
        dialogo.filtro =
            QStringLiteral("Archivos de Datos (*.dat)|*.dat|Archivos Separados por Coma (*.csv)|*.csv|"
                           "Archivos de Texto (*.txt)|*.txt|Todos (*.*)|*.*");
        m_archivo->setText(abreDialogoArchivo(dialogo, m_archivo->text(), QStringLiteral("dat")));
    });
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
    setParametrosControl(m_archivo);
}

void WizAsistImportacionClasificaciones::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kImAdvertencia));
}

void WizAsistImportacionClasificaciones::cargaParametros()
{
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Formato"), m_formato->valor());
    p.addInteger(QStringLiteral("FormatoImpFecha"), m_formatoFecha->valor());
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addMemo(QStringLiteral("Observaciones"), m_observaciones->text());
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                 m_contexto.puedeCambiarTarjeta && m_contexto.puedeCambiarTarjeta());
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    d.addString(QStringLiteral("Formato ASCII"), m_formato->currentText());
    d.addString(QStringLiteral("Formato fechas"), m_formatoFecha->currentText());
    d.addString(QStringLiteral("Observaciones"), m_observaciones->text());
}

void WizAsistImportacionClasificaciones::beforeMove(int &, bool &canMove)
{
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    const QString archivo = m_archivo->text().trimmed();
    if (archivo.isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kImSinArchivo), m_archivo);
        return;
    }
    if (!QFileInfo(archivo).isFile()) {
        canMove = errorEnControl(QString::fromUtf8(kImNoExiste).arg(archivo), m_archivo);
        return;
    }
    if (archivo == m_archivoVerif &&
        !dialogoConfirma(windowTitle(), QString::fromUtf8(kImVerificado).arg(archivo), 0, MsgDlgBtn::mbYes)) {
        return;
    }
    bool verificado = false;
    atrapaError(windowTitle(), [&] { verificado = verificaArchivo(); });
    m_archivoVerif = verificado ? archivo : QString();
    canMove = verificado;
}

bool WizAsistImportacionClasificaciones::verificaArchivo()
{
    if (m_contexto.proceso.procesos == nullptr || m_contexto.proceso.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    DmProcesos &procesos = *m_contexto.proceso.procesos;
    ClientDataSet &lista = procesos.cdsDataSet();
    // A check that fails leaves nothing behind that a later run could send.
    m_archivoVerif.clear();
    m_verificacion = false;
    auto descarta = qScopeGuard([&] {
        ImportaArchivo::filtraErrores(lista, false);
        lista.close();
        procesos.setErrorCount(0);
    });
    {
        m_panelAnimacion->show();
        m_panelAnimacion->repaint();
        auto oculta = qScopeGuard([this] { m_panelAnimacion->hide(); });
        const CursorEspera espera;
        descripciones() = VelaParams();
        cargaParametros();
        m_contexto.proceso.arrancadores->listas().getListaASCII(
            QStringLiteral("ImportarClasificacionesTemporalesGetListaASCII"), parameterList(), true);
    }
    m_verificaAscii = true;
    if (procesos.errorCount() > 0) {
        // The lines in error first: going on leaves them out of the import.
        ImportaArchivo::filtraErrores(lista, true);
        const int niveles = m_contexto.numNiveles ? m_contexto.numNiveles() : 0;
        m_verificaAscii = muestraGridShow(lista, [&] {
            return std::make_unique<AsiImportacionClasificacionesGridShow>(niveles, m_contexto.nombreNivel);
        });
        ImportaArchivo::filtraErrores(lista, false);
    }
    if (!m_verificaAscii) {
        return false;
    }
    {
        const CursorEspera espera;
        m_contexto.proceso.arrancadores->listas().getListaImportacion(
            QStringLiteral("ImportarClasificacionesTemporalesGetLista"), parameterList());
    }
    if (lista.isActive()) {
        lista.first();
    }
    const int niveles = m_contexto.numNiveles ? m_contexto.numNiveles() : 0;
    m_verificacion = muestraGridSelect(
        lista,
        [&] {
            return std::unique_ptr<BasicoGridSelect>(
                std::make_unique<ImportarClasificacionesTemporalesGridSelect>(niveles,
                                                                              m_contexto.nombreNivel));
        },
        false);
    if (m_verificacion) {
        descarta.dismiss();
    }
    return m_verificacion;
}

bool WizAsistImportacionClasificaciones::ejecutarWizard()
{
    if (m_contexto.proceso.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    return m_contexto.proceso.arrancadores->arranca(QStringLiteral("ImportarClasificacionesTemporales"),
                                                    parameterList(), m_verificacion);
}

// ---- The factory ----

const std::vector<int> &procesosWizardsAutorizacion()
{
    static const std::vector<int> procesos = {13, 108, 109, 164, 165, 170};
    return procesos;
}

bool muestraWizardAutorizacion(int proceso, const ContextoWizardsAutorizacion &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case 13:
        wizard = std::make_unique<WizAsistAutorizarHoras>(contexto);
        break;
    case 108:
        wizard = std::make_unique<WizAsistFestivo>(WizAsistFestivo::Tipo::Intercambio, contexto);
        break;
    case 109:
        wizard = std::make_unique<WizAsistFestivo>(WizAsistFestivo::Tipo::Cancelar, contexto);
        break;
    case 164:
        wizard = std::make_unique<WizAsistAutorizacionPrenomina>(contexto);
        break;
    case 165:
        wizard = std::make_unique<WizAsistFestivo>(WizAsistFestivo::Tipo::Registrar, contexto);
        break;
    case 170:
        wizard = std::make_unique<WizAsistImportacionClasificaciones>(contexto);
        break;
    default:
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de autorizaciones").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
