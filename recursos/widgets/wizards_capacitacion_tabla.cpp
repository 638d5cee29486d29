/*
 * Describes the training wizards as data: for each process, its texts, controls, parameters,
 * summary lines, checks, grid columns and start-up hook, returned in one list. The entries are
 * tied together by control names: parameters, summary lines, checks and hooks find a control by
 * the nombre given in the same entry, so a rename has to be made in all of them. The small
 * functions and lambdas get the running WizardRecursos as an argument and read its controls at the
 * moment they are called, so they keep no values of their own, save for the last course loaded in
 * wizard 9.
 */
#include "recursos/widgets/grids_importacion.h"
#include "recursos/widgets/wizard_recursos.h"

#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>

#include <cmath>
#include <memory>

namespace cardo {

namespace {

using T = TipoControlWizard;
using P = TipoParametroWizard;
using F = FormatoDescripcion;
using C = FormatoColumna;

// Index of the global setting that turns the inactive-code check of wctInactivos on.
constexpr int kWctValidaStatus = 291;
// Compared in full with the description a lookup shows, so it has to match that text to the
// letter; a difference in case or punctuation would make the check pass silently.
const char *const kWctInactivo = "Código Inactivo!!!";
// Used by the wizards for courses taken (9 and 84); the two for scheduled courses (158 and 159)
// use the other wording.
const char *const kWctSinCurso = "¡ No se ha especificado un curso !";
const char *const kWctSinCursoGlobal = "¡ No se ha Especificado Curso !";

// Builds a check that fails while the named control is empty or holds only blanks. The pointer is
// captured, not the text, so the name has to outlive the definition, as a string literal does.
CondicionWizard wctSinLlave(const char *control)
{
    return [control](const WizardRecursos &w) { return w.texto(control).trimmed().isEmpty(); };
}

// With the status check of the catalogues on, a lookup that shows an inactive code stops the move.
CondicionWizard wctInactivos(std::initializer_list<const char *> controles)
{
    // The names are copied because the array behind an initializer_list is gone once the call that
    // received it ends, while the returned check runs much later.
    std::vector<const char *> lista(controles);
    return [lista](const WizardRecursos &w) {
        // The setting is read when the check runs, not when the definition is built, so a change
        // to it takes effect without rebuilding the list.
        if (!w.globalBooleano(kWctValidaStatus)) {
            return false;
        }
        for (const char *c : lista) {
            // A name that is no lookup in this wizard is passed over instead of failing.
            const auto *lookup = w.control<VelaKeyLookup>(c);
            if (lookup != nullptr && lookup->descripcion() == QString::fromUtf8(kWctInactivo)) {
                return true;
            }
        }
        return false;
    };
}

// Short date with a two-digit year for the summary of wizard 9; the STPS summaries format their
// date with four digits.
QString wctFecha(DateTime fecha)
{
    return formatDateTime(QStringLiteral("dd/mmm/yy"), fecha);
}

// Pads on the left before splitting, so 830 becomes 0830 and then 08:30; an empty hour reads
// 00:00. It does not check the range: 2575 would read 25:75.
QString wctHora(const QString &hora)
{
    const QString t = hora.trimmed().rightJustified(4, QLatin1Char('0'));
    return t.left(2) + QLatin1Char(':') + t.mid(2, 2);
}

// The year before the client's active one, or before the calendar year when there is no client or
// its year is not set: with 2024 active it gives 2023.
int wctYearAnterior(const WizardRecursos &w)
{
    const DmCliente *c = w.contexto().cliente;
    return (c != nullptr && c->yearDefault() > 0 ? c->yearDefault() : QDate::currentDate().year()) - 1;
}

// The period of the STPS numbering: "Inicio" past "Fin" drags it along; "Fin" before "Inicio" is set
// back to it. At start, the whole year before the active one.
void wctPeriodoStps(WizardRecursos &w)
{
    auto *inicio = w.control<VelaFecha>("FechaInicio");
    auto *fin = w.control<VelaFecha>("FechaFin");
    const int year = wctYearAnterior(w);
    // With 2024 as the active year the period starts as 1 January to 31 December 2023. Both dates
    // are set before the handlers are connected, so neither handler acts on this first filling.
    inicio->setValue(DateTime::encodeDate(year, 1, 1));
    fin->setValue(DateTime::encodeDate(year, 12, 31));
    // Moving the start past the end makes a one-day period: with an end of 31 December, a start of
    // 5 January of the next year moves the end to that 5 January. An earlier start leaves the end
    // alone.
    QObject::connect(inicio, &VelaFecha::valueChanged, fin, [inicio, fin](DateTime fecha) {
        if (fecha > fin->value()) {
            fin->setValue(fecha);
        }
        (void)inicio;
    });
    // An end typed before the start is replaced by the start. That setValue may bring the handler
    // in again, but the dates are then equal and the test is false, so it stops there.
    QObject::connect(fin, &VelaFecha::valueChanged, inicio, [inicio, fin](DateTime fecha) {
        if (fecha < inicio->value()) {
            fin->setValue(inicio->value());
        }
    });
}

// The course chosen in wizard 9 brings its teacher, hours, revision and costs, once per course.
void wctCursoTomado(WizardRecursos &w)
{
    auto *curso = w.control<VelaKeyLookup>("CU_CODIGO");
    // Held through a shared pointer because the handler is a lambda that cannot change its own
    // copies; the pointer keeps the value alive between signals for as long as the connection
    // exists.
    auto ultimo = std::make_shared<QString>();
    QObject::connect(curso, &VelaKeyLookup::validKey, &w, [&w, curso, ultimo] {
        // A repeated signal for the same course returns early, which keeps the hours, costs or
        // teacher the user corrected by hand. Choosing course A, then B, then A again does reload
        // A. The locate is also what puts the data set on the course's row, which the field reads
        // below depend on; when it fails, the code is not remembered, so a later signal can try
        // again.
        const QString codigo = curso->llave().trimmed();
        VelaLookupDataSet *cursos = curso->lookupDataset();
        if (codigo.isEmpty() || codigo == *ultimo || cursos == nullptr ||
            !cursos->locate(QStringLiteral("CU_CODIGO"), OleVariant(codigo))) {
            return;
        }
        *ultimo = codigo;
        // From here on the course's values replace whatever the controls held, including a teacher
        // chosen before the course.
        if (auto *maestro = w.control<VelaKeyLookup>("MA_CODIGO")) {
            maestro->setLlave(cursos->field(QStringLiteral("MA_CODIGO")).asString());
        }
        w.control<VelaNumero>("SE_HORAS")->setValue(cursos->field(QStringLiteral("CU_HORAS")).asFloat());
        w.control<QLineEdit>("SE_REVISIO")->setText(cursos->field(QStringLiteral("CU_REVISIO")).asString());
        // CU_COSTO1 to CU_COSTO3 of the course go to the controls SE_COSTO1 to SE_COSTO3, which
        // must exist in the wizard as number controls.
        for (int i = 1; i <= 3; ++i) {
            w.control<VelaNumero>(QByteArray("SE_COSTO" + QByteArray::number(i)).constData())
                ->setValue(cursos->field(QStringLiteral("CU_COSTO%1").arg(i)).asFloat());
        }
    });
}

// The non-zero costs, each a plain decimal of at most four places, joined by ",".
OleVariant wctCostos(const WizardRecursos &w)
{
    // Costs of 150.5, 0 and 20 give "150.5,20". A zero leaves no gap, so the position in the text
    // does not tell which of the three costs it was; with all three at zero the text is empty.
    // This is for the summary, while the parameters carry the costs one by one.
    QStringList costos;
    for (const char *c : {"SE_COSTO1", "SE_COSTO2", "SE_COSTO3"}) {
        const double valor = w.valor(c).toDouble();
        if (valor != 0) {
            // Rounding to four places first and then printing with 15 significant digits drops the
            // binary noise and the trailing zeros: 12.34567 gives 12.3457 and 20.50 gives 20.5.
            costos << QString::number(std::round(valor * 10000.0) / 10000.0, 'g', 15);
        }
    }
    return OleVariant(costos.join(QLatin1Char(',')));
}

// The result file proposed by the review: the user's documents folder, "RES-", the company's
// name with its blanks as "_", the moment and ".CSV".
void wctArchivoRevision(WizardRecursos &w)
{
    // For a company called "Mi Empresa" on 5 March 2024 at 14:07:09 the name is
    // RES-Mi_Empresa050324-140709.CSV. The moment is that of the wizard's creation, not of the
    // run, and the user can still change the proposal. Without a client the company part is empty.
    const DmCliente *c = w.contexto().cliente;
    QString empresa = c != nullptr ? c->getDatosEmpresaActiva().nombre : QString();
    empresa.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy-HHmmss"));
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty path when the location cannot be determined; the home folder then keeps
    // the proposal from being a bare file name.
    if (carpeta.isEmpty()) {
        carpeta = QDir::homePath();
    }
    w.control<QLineEdit>("Archivo")->setText(
        QDir(carpeta).filePath(QStringLiteral("RES-") + empresa + momento + QStringLiteral(".CSV")));
}

// Shared by the two STPS folio wizards; conFolio is true for the one that numbers and false for
// the one that restarts.
std::vector<ControlWizard> wctControlesStps(bool conFolio)
{
    std::vector<ControlWizard> c = {
        {.nombre = "FechaInicio",
         .tipo = T::Fecha,
         .etiqueta = "&Inicio:",
         .grupo = "Periodo de capacitaciones"},
        {.nombre = "FechaFin", .tipo = T::Fecha, .etiqueta = "&Fin:", .grupo = "Periodo de capacitaciones"},
    };
    // The control is added even when it is not to be seen, because the check on FolioInicial is
    // common to both wizards and needs a control to read; with an entero of 1 it has a value that
    // passes. The negative minimum lets a wrong number be entered, so the check can answer with
    // its own message.
    c.push_back({.nombre = "FolioInicial",
                 .tipo = T::Entero,
                 .etiqueta = "F&olio inicial:",
                 .entero = 1,
                 .minimo = -999999,
                 .maximo = 99999999,
                 .visible = [conFolio](const WizardRecursos &) { return conFolio; }});
    return c;
}

// Both wizards start the same process, so ReinicioFolio is what tells it whether to number or to
// restart; the other names have to stay the same for the two.
std::vector<ParametroWizard> wctParametrosStps(bool reinicio)
{
    return {
        {.nombre = "FechaInicio", .tipo = P::Fecha, .control = "FechaInicio"},
        {.nombre = "FechaFin", .tipo = P::Fecha, .control = "FechaFin"},
        {.nombre = "FolioInicial",
         .tipo = P::Entero,
         .valor =
             [reinicio](const WizardRecursos &w) {
                 // A restart sends 1 whatever the hidden control holds.
                 return OleVariant(reinicio ? 1 : w.valor("FolioInicial").toInt());
             }},
        {.nombre = "Fecha",
         .tipo = P::Fecha,
         .valor =
             [](const WizardRecursos &w) {
                 // The date is the client's default date, not one the user enters here; without a
                 // client it goes as a default DateTime.
                 const DmCliente *c = w.contexto().cliente;
                 return OleVariant(c != nullptr ? c->fechaDefault() : DateTime());
             }},
        {.nombre = "ReinicioFolio",
         .tipo = P::Booleano,
         .valor = [reinicio](const WizardRecursos &) { return OleVariant(reinicio); }},
    };
}

// Follows wctParametrosStps line by line, so the user confirms the values that are sent; a rule
// changed in one has to be changed in the other.
std::vector<DescripcionWizard> wctDescripcionesStps(bool reinicio)
{
    return {
        {.etiqueta = "Fecha Inicio", .control = "FechaInicio"},
        {.etiqueta = "Fecha Fin", .control = "FechaFin"},
        {.etiqueta = "Folio Inicial",
         .valor =
             [reinicio](const WizardRecursos &w) {
                 // The same choice as in the parameters: a restart shows 1 and a numbering shows
                 // the folio entered.
                 return OleVariant(reinicio ? 1 : w.valor("FolioInicial").toInt());
             }},
        {.etiqueta = "Fecha del sistema",
         .valor =
             [](const WizardRecursos &w) {
                 // The same default date that goes as the Fecha parameter, here as text with a
                 // four-digit year.
                 const DmCliente *c = w.contexto().cliente;
                 return OleVariant(formatDateTime(QStringLiteral("dd/mmm/yyyy"),
                                                  c != nullptr ? c->fechaDefault() : DateTime()));
             }},
        {.etiqueta = "Reinicio de Folio",
         .valor =
             [reinicio](const WizardRecursos &) {
                 return OleVariant(reinicio ? QString::fromUtf8("Sí") : QStringLiteral("No"));
             }},
    };
}

// One set of columns for both STPS folio wizards, as they list the same kind of rows.
const std::vector<ColumnaGridWizard> kWctColumnasStps = {{"CB_CODIGO", "Código"},
                                                         {"PRETTYNAME", "Nombre"},
                                                         {"CU_CODIGO", "Curso"},
                                                         {"KC_FEC_TOM", "Inicio", C::Fecha},
                                                         {"KC_REVISIO", "Revisión"}};

} // namespace

// Builds a fresh list on each call, so a caller may change its copy. In an entry, the fields have
// to follow the order in which the struct declares them, as designated initializers require, and a
// field left out takes its default. The type asked for in a hook, such as VelaNumero or QSpinBox,
// has to suit the tipo given to that control.
std::vector<DefinicionWizardRecursos> definicionesWizardCapacitacion()
{
    std::vector<DefinicionWizardRecursos> d;

    // The controls carry field-like names such as SE_FEC_INI, while the process gets its own names
    // such as Inicio, and the parameters map one to the other. The checks allow a course that ends
    // the day it starts and an evaluation of 0, but not a duration of 0. Teacher and establishment
    // may be left empty; if given, they must not be inactive when the status check is on.
    d.push_back({
        .proceso = 9,
        .caption = "Curso Tomado Global",
        .ayuda = 10170,
        .titulo = "Curso tomado global",
        .descripcion = " Proceso que permite registrar la asistencia de un grupo de empleados a un curso.",
        .advertencia =
            "Al aplicar el proceso se registrará en el historial de cursos de cada empleado , el nombre "
            "del curso y la fecha en que se tomó.",
        .arrancador = "CursoTomado",
        .controles =
            {
                {.nombre = "CU_CODIGO", .tipo = T::Lookup, .etiqueta = "C&urso:", .lookup = "cdsCursos"},
                {.nombre = "SE_REVISIO", .tipo = T::Texto, .etiqueta = "&Revisión:", .maxLength = 10},
                {.nombre = "SE_FEC_INI",
                 .tipo = T::Fecha,
                 .etiqueta = "&Inicio:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "SE_FEC_FIN",
                 .tipo = T::Fecha,
                 .etiqueta = "&Final:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "SE_HOR_INI", .tipo = T::Texto, .etiqueta = "&Hora de Inicio:", .maxLength = 4},
                {.nombre = "SE_HOR_FIN", .tipo = T::Texto, .etiqueta = "Hora de Fi&n:", .maxLength = 4},
                {.nombre = "SE_HORAS",
                 .tipo = T::Numero,
                 .etiqueta = "&Duración:",
                 .mascara = MascaraNumerica::mnHoras},
                {.nombre = "KC_EVALUA", .tipo = T::Numero, .etiqueta = "&Evaluación:"},
                {.nombre = "SE_CUPO", .tipo = T::Entero, .etiqueta = "Cu&po:", .maximo = 99999},
                {.nombre = "MA_CODIGO", .tipo = T::Lookup, .etiqueta = "&Maestro:", .lookup = "cdsMaestros"},
                {.nombre = "SE_COSTO1", .tipo = T::Numero, .etiqueta = "Costo &1:"},
                {.nombre = "SE_COSTO2", .tipo = T::Numero, .etiqueta = "Costo &2:"},
                {.nombre = "SE_COSTO3", .tipo = T::Numero, .etiqueta = "Costo &3:"},
                {.nombre = "SE_LUGAR", .tipo = T::Texto, .etiqueta = "&Lugar:", .maxLength = 50},
                {.nombre = "SE_COMENTA", .tipo = T::Texto, .etiqueta = "C&omentarios:", .maxLength = 50},
                {.nombre = "SE_EST",
                 .tipo = T::Lookup,
                 .etiqueta = "Es&tablecimiento:",
                 .lookup = "cdsEstablecimientos"},
            },
        .parametros =
            {
                {.nombre = "Curso", .tipo = P::Texto, .control = "CU_CODIGO"},
                {.nombre = "Revision", .tipo = P::Texto, .control = "SE_REVISIO"},
                {.nombre = "Maestro", .tipo = P::Texto, .control = "MA_CODIGO"},
                {.nombre = "Inicio", .tipo = P::Fecha, .control = "SE_FEC_INI"},
                {.nombre = "Final", .tipo = P::Fecha, .control = "SE_FEC_FIN"},
                {.nombre = "Evaluacion", .tipo = P::Real, .control = "KC_EVALUA"},
                {.nombre = "Horas", .tipo = P::Real, .control = "SE_HORAS"},
                {.nombre = "HoraInicio", .tipo = P::Texto, .control = "SE_HOR_INI"},
                {.nombre = "HoraFin", .tipo = P::Texto, .control = "SE_HOR_FIN"},
                {.nombre = "Cupo", .tipo = P::Entero, .control = "SE_CUPO"},
                {.nombre = "Costo1", .tipo = P::Real, .control = "SE_COSTO1"},
                {.nombre = "Costo2", .tipo = P::Real, .control = "SE_COSTO2"},
                {.nombre = "Costo3", .tipo = P::Real, .control = "SE_COSTO3"},
                {.nombre = "Establec", .tipo = P::Texto, .control = "SE_EST"},
                {.nombre = "Lugar", .tipo = P::Texto, .control = "SE_LUGAR"},
                {.nombre = "Comentarios", .tipo = P::Texto, .control = "SE_COMENTA"},
            },
        .descripciones =
            {
                {.etiqueta = "Curso", .control = "CU_CODIGO", .formato = F::Lookup},
                {.etiqueta = "Revisión", .control = "SE_REVISIO"},
                {.etiqueta = "Del",
                 .valor =
                     [](const WizardRecursos &w) {
                         // Start and end share one summary line, joined by "al", so the line needs
                         // a valor function in place of a single control.
                         return OleVariant(wctFecha(w.fecha("SE_FEC_INI")) + QStringLiteral(" al ") +
                                           wctFecha(w.fecha("SE_FEC_FIN")));
                     }},
                {.etiqueta = "Horario",
                 .valor =
                     [](const WizardRecursos &w) {
                         // With 0800 and 1730 the line reads "08:00 a 17:30"; the parameters carry
                         // the hours as typed, without the colon.
                         return OleVariant(wctHora(w.texto("SE_HOR_INI")) + QStringLiteral(" a ") +
                                           wctHora(w.texto("SE_HOR_FIN")));
                     }},
                {.etiqueta = "Duración", .control = "SE_HORAS"},
                {.etiqueta = "Evaluación", .control = "KC_EVALUA"},
                {.etiqueta = "Cupo", .control = "SE_CUPO"},
                {.etiqueta = "Maestro", .control = "MA_CODIGO", .formato = F::Lookup},
                {.etiqueta = "Costos", .valor = &wctCostos},
                {.etiqueta = "Lugar", .control = "SE_LUGAR"},
                {.etiqueta = "Establecimiento", .control = "SE_EST", .formato = F::Lookup},
                {.etiqueta = "Comentarios", .control = "SE_COMENTA"},
            },
        .chequeos =
            {
                {.falla = wctSinLlave("CU_CODIGO"), .mensaje = kWctSinCurso, .control = "CU_CODIGO"},
                {.falla =
                     [](const WizardRecursos &w) { return w.fecha("SE_FEC_FIN") < w.fecha("SE_FEC_INI"); },
                 .mensaje = "¡ Fecha final del curso NO puede ser menor que la inicial !",
                 .control = "SE_FEC_FIN"},
                {.falla = [](const WizardRecursos &w) { return w.valor("SE_HORAS").toDouble() <= 0; },
                 .mensaje = "¡ Duración del curso debe ser mayor a cero !",
                 .control = "SE_HORAS"},
                {.falla = [](const WizardRecursos &w) { return w.valor("KC_EVALUA").toDouble() < 0; },
                 .mensaje = "¡ Evaluación debe ser mayor o igual a cero !",
                 .control = "KC_EVALUA"},
                {.falla = wctInactivos({"CU_CODIGO", "MA_CODIGO", "SE_EST"}), .mensaje = nullptr},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CU_CODIGO", "Curso"},
                     {"KC_FEC_TOM", "Inicio", C::Fecha},
                     {"KC_HORAS", "Duración", C::Moneda},
                     {"KC_EVALUA", "Evaluación", C::Moneda},
                     {"KC_REVISIO", "Revisión"}},
        .alCrear = &wctCursoTomado,
    });

    // Only the course is required: the teacher goes to the process as it is, empty or not. The
    // dates may be equal, which covers a single day. Inicio and Final serve both as control names
    // and as parameter names, so here the mapping looks like a repetition but is still needed.
    d.push_back({
        .proceso = 84,
        .caption = "Cancelar Curso Tomado Global",
        .ayuda = 10176,
        .titulo = "Cancelar curso tomado global",
        .descripcion = " Proceso que elimina cualquier error que se haya registrado de manera global.",
        .advertencia =
            " Al aplicar el proceso se eliminarán los registros que realizaron de manera global en las "
            "fechas indicadas.",
        .arrancador = "BorrarCursoTomado",
        .controles =
            {
                {.nombre = "CU_CODIGO", .tipo = T::Lookup, .etiqueta = "C&urso:", .lookup = "cdsCursos"},
                {.nombre = "MA_CODIGO", .tipo = T::Lookup, .etiqueta = "&Maestro:", .lookup = "cdsMaestros"},
                {.nombre = "Inicio",
                 .tipo = T::Fecha,
                 .etiqueta = "&Inicio:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "Final",
                 .tipo = T::Fecha,
                 .etiqueta = "&Final:",
                 .fecha = DefaultFecha::FechaDefault},
            },
        .parametros =
            {
                {.nombre = "Curso", .tipo = P::Texto, .control = "CU_CODIGO"},
                {.nombre = "Maestro", .tipo = P::Texto, .control = "MA_CODIGO"},
                {.nombre = "Inicio", .tipo = P::Fecha, .control = "Inicio"},
                {.nombre = "Final", .tipo = P::Fecha, .control = "Final"},
            },
        .descripciones =
            {
                {.etiqueta = "Curso", .control = "CU_CODIGO", .formato = F::Lookup},
                {.etiqueta = "Maestro", .control = "MA_CODIGO", .formato = F::Lookup},
                {.etiqueta = "Inicio", .control = "Inicio"},
                {.etiqueta = "Final", .control = "Final"},
            },
        .chequeos =
            {
                {.falla = wctSinLlave("CU_CODIGO"), .mensaje = kWctSinCurso, .control = "CU_CODIGO"},
                {.falla = [](const WizardRecursos &w) { return w.fecha("Final") < w.fecha("Inicio"); },
                 .mensaje = "¡ La Fecha final del curso no puede ser menor que la inicial !",
                 .control = "Final"},
                {.falla = wctInactivos({"CU_CODIGO", "MA_CODIGO"}), .mensaje = nullptr},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CU_CODIGO", "Curso"},
                     {"KC_FEC_TOM", "Inicio", C::Fecha},
                     {"KC_FEC_FIN", "Fin", C::Fecha}},
    });

    // The one entry that takes its employees from a file: it turns the employee filter off and
    // fills importacion instead. That block names the two process calls, one for the preliminary
    // load and one for the list, and supplies the grids for errors and for review. It has no
    // chequeos of its own and no columnas, as its grids bring their columns with them.
    d.push_back({
        .proceso = 98,
        .caption = "Importar Cursos Tomados",
        .ayuda = 172000,
        .titulo = " Importar cursos tomados",
        .descripcion =
            "Proceso que toma un archivo ASCII e importa la información al expediente cursos tomados de "
            "cada empleado.",
        .advertencia =
            "Al ejecutar el proceso se registrarán los cursos tomados al expediente de cada uno de los "
            "empleados en el archivo.",
        .arrancador = "ImportarAsistenciaSesiones",
        .paramInicial = 0,
        .controles =
            {
                {.nombre = "Archivo", .tipo = T::Archivo, .etiqueta = "Arc&hivo:"},
                {.nombre = "Formato",
                 .tipo = T::Combo,
                 .etiqueta = "&Formato ASCII:",
                 .lista = ListasFijas::lfFormatoASCII},
            },
        .parametros =
            {
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
            },
        .descripciones =
            {
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
            },
        .alCrear =
            [](WizardRecursos &w) {
                // Proposes GRUPOS.DAT in the program's own folder, not in the working directory,
                // so the proposal does not depend on where the program was started from.
                w.control<QLineEdit>("Archivo")->setText(
                    QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("GRUPOS.DAT")));
            },
        .filtro = false,
        .importacion = ImportacionWizard{
            .preCarga = "ImportarAsistenciaSesionesGetListaASCII",
            .lista = "ImportarAsistenciaSesionesGetLista",
            .errores =
                [](WizardRecursos &) {
                    // The grid is made as the derived type and returned as a pointer to the base,
                    // which passes its ownership to the caller. The first names of the pairs are
                    // the fields of the error rows and the second ones the headings.
                    return std::unique_ptr<BaseGridShow>(std::make_unique<ErroresImportacionGridShow>(
                        std::vector<ColumnaGridWizard>{{"RENGLON", "Renglón"},
                                                       {"CB_CODIGO", "Empleado"},
                                                       {"SE_SESION", "Grupo"},
                                                       {"NUM_ERROR", "Errores"},
                                                       {"DESC_ERROR", "Descripción de Errores"}}));
                },
            .revision =
                [](WizardRecursos &w) {
                    // Static, so the inner lambda can use it without a capture and the columns are
                    // built once, on the first review.
                    static const std::vector<ColumnaGridWizard> columnas = {
                        {"CB_CODIGO", "Código"}, {"PRETTYNAME", "Nombre"}, {"SE_FOLIO", "Grupo"}};
                    // Shows the rows held in the process module's data set, so the list must have
                    // been loaded there before. The grid is given as a function that creates it,
                    // and the result of the selection is returned unchanged to the wizard.
                    return muestraGridSelect(
                        w.contexto().procesos->cdsDataSet(),
                        [] { return creaGridRecursos("Seleccione Los Empleados Deseados", columnas, {}); },
                        false);
                },
        },
    });

    // Assigns one course with a reference date to the chosen employees. The course goes as
    // CodigoCurso, not as Curso as in wizards 9 and 84, and the date keeps its control's name,
    // dFecha.
    d.push_back({
        .proceso = 158,
        .caption = "Curso Programado Global",
        .ayuda = 387000,
        .titulo = "Curso programado global",
        .descripcion =
            "Proceso que permite asignar un curso programado a un grupo de empleados  con una fecha de "
            "referencia.",
        .advertencia =
            "Al aplicar el proceso se registrarán los cursos en el historial de cursos programados de los "
            "empleados indicados.",
        .arrancador = "CursoProgGlobal",
        .controles =
            {
                {.nombre = "CU_CODIGO", .tipo = T::Lookup, .etiqueta = "C&urso:", .lookup = "cdsCursos"},
                {.nombre = "dFecha",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "chbOpcional", .tipo = T::Check, .etiqueta = "&Opcional:"},
            },
        .parametros =
            {
                {.nombre = "CodigoCurso", .tipo = P::Texto, .control = "CU_CODIGO"},
                {.nombre = "dFecha", .tipo = P::Fecha, .control = "dFecha"},
                {.nombre = "chbOpcional",
                 .tipo = P::Texto,
                 .valor =
                     [](const WizardRecursos &w) {
                         // The option travels as the text S or N, with a parameter of type Texto
                         // to match, and not as a boolean as in the STPS wizards.
                         return OleVariant(w.booleano("chbOpcional") ? QStringLiteral("S")
                                                                     : QStringLiteral("N"));
                     }},
            },
        .descripciones =
            {
                {.etiqueta = "Código Curso", .control = "CU_CODIGO"},
                {.etiqueta = "Inicio", .control = "dFecha"},
                {.etiqueta = "Opcional",
                 .valor =
                     [](const WizardRecursos &w) {
                         // Shows the same S or N that is sent, so a change of the letters has to
                         // be made in both places.
                         return OleVariant(w.booleano("chbOpcional") ? QStringLiteral("S")
                                                                     : QStringLiteral("N"));
                     }},
            },
        .chequeos =
            {
                {.falla = wctSinLlave("CU_CODIGO"), .mensaje = kWctSinCursoGlobal, .control = "CU_CODIGO"},
                {.falla = wctInactivos({"CU_CODIGO"}), .mensaje = nullptr},
            },
        .columnas = {{"CB_CODIGO", "Código"}, {"PRETTYNAME", "Nombre"}},
    });

    // The counterpart of process 158: it sends the same CodigoCurso and dFecha, so the pair of
    // course and date says which assignments are meant. It has no optional mark, and the course is
    // required here too.
    d.push_back({
        .proceso = 159,
        .caption = "Cancelar Curso Programado",
        .ayuda = 392000,
        .titulo = "Cancelar curso programado global",
        .descripcion = " Proceso que permite eliminar los cursos que se hayan programado de manera global.",
        .advertencia = "Al aplicar el proceso se eliminarán los registros de los cursos programados que se "
                       "realizaron globalmente.",
        .arrancador = "CancelarCursoProgGlobal",
        .controles =
            {
                {.nombre = "CU_CODIGO", .tipo = T::Lookup, .etiqueta = "C&urso:", .lookup = "cdsCursos"},
                {.nombre = "dFecha",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha:",
                 .fecha = DefaultFecha::FechaDefault},
            },
        .parametros =
            {
                {.nombre = "CodigoCurso", .tipo = P::Texto, .control = "CU_CODIGO"},
                {.nombre = "dFecha", .tipo = P::Fecha, .control = "dFecha"},
            },
        .descripciones =
            {
                {.etiqueta = "Código Curso", .control = "CU_CODIGO"},
                {.etiqueta = "Inicio", .control = "dFecha"},
            },
        .chequeos =
            {
                {.falla = wctSinLlave("CU_CODIGO"), .mensaje = kWctSinCursoGlobal, .control = "CU_CODIGO"},
                {.falla = wctInactivos({"CU_CODIGO"}), .mensaje = nullptr},
            },
        .columnas = {{"CB_CODIGO", "Código"}, {"PRETTYNAME", "Nombre"}},
    });

    // Two entries come from one template: first the numbering (162), then the restart (179). They
    // differ in their texts, their help number and the flag given to the helpers, and share the
    // process, the columns, the start-up hook and the check that the folio is at least 1.
    for (const bool reinicio : {false, true}) {
        // Note the reversed flag: the controls are asked whether to show the folio, so they get
        // !reinicio, while the parameters and the summary get reinicio itself.
        d.push_back({
            .proceso = reinicio ? 179 : 162,
            .caption = reinicio ? "Reiniciar Capacitaciones de STPS" : "Foliar Capacitaciones de STPS",
            .ayuda = reinicio ? 487000 : 423000,
            .titulo = reinicio ? "Reinciar capacitaciones de STPS" : "Foliar capacitaciones de STPS",
            .descripcion =
                reinicio ? " Proceso que permite reiniciar el folio de capacitaciones de la Secretaría del "
                           "Trabajo y Previsión Social."
                         : "Proceso que permite asignar una clave de control a las capacitaciones que se "
                           "tomaron durante el periodo indicado.",
            .advertencia = reinicio
                               ? " Al aplicar el proceso se reiniciará el folio a las capacitaciones de la "
                                 "Secretaría del Trabajo y Previsión Social."
                               : "Al Aplicar el proceso se foliaran las capacitaciones del periodo indicado.",
            .arrancador = "FoliarCapacitacionesSTPS",
            .controles = wctControlesStps(!reinicio),
            .parametros = wctParametrosStps(reinicio),
            .descripciones = wctDescripcionesStps(reinicio),
            .chequeos = {{.falla =
                              [](const WizardRecursos &w) { return w.valor("FolioInicial").toInt() <= 0; },
                          .mensaje = "El folio inicial debe de tener un valor igual o mayor a 1",
                          .control = "FolioInicial"}},
            .columnas = kWctColumnasStps,
            .alCrear = &wctPeriodoStps,
        });
    }

    // Works on a year and a result file and has no grid columns. The year control accepts 0 to
    // 9999, but the check refuses anything up to 1900, so 1901 is the first year that passes.
    d.push_back({
        .proceso = 178,
        .caption = "Revisar datos para STPS",
        .ayuda = 488000,
        .titulo = "Revisar datos de STPS",
        .descripcion =
            "Proceso que verifica los datos obligatorios para la declaración de capacitación ante la "
            "Secretaría del Trabajo y Previsión Social.",
        .advertencia =
            " Al dar clic en aplicar se llevará a cabo el proceso de revision de empleados y cursos "
            "correspondientes al año indicado.",
        .arrancador = "RevisarDatosSTPS",
        .controles =
            {
                {.nombre = "Year", .tipo = T::Entero, .etiqueta = "&Año:", .minimo = 0, .maximo = 9999},
                {.nombre = "Archivo",
                 .tipo = T::Archivo,
                 .etiqueta = "Archi&vo de Resultados:",
                 .tituloArchivo =
                     "Escriba el Nombre del Archivo de Resultados de Revisión de Datos para STPS",
                 .filtroArchivo = "Archivos CSV (*.csv);;Todos los Archivos (*.*)",
                 .guardaArchivo = true,
                 .extensionArchivo = "txt"},
                {.nombre = "Establecimiento", .tipo = T::Check, .etiqueta = "Revisar &Establecimientos:"},
            },
        .parametros =
            {
                {.nombre = "Year", .tipo = P::Entero, .control = "Year"},
                {.nombre = "Establecimiento", .tipo = P::Booleano, .control = "Establecimiento"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
            },
        .descripciones =
            {
                {.etiqueta = "Año", .control = "Year"},
                {.etiqueta = "Revisar Establecimientos", .control = "Establecimiento"},
            },
        .chequeos =
            {
                {.falla = [](const WizardRecursos &w) { return w.valor("Year").toInt() <= 1900; },
                 .mensaje = "¡ El año no es válido !",
                 .control = "Year"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // Looks at the name part, not at the whole path: "datos/res.csv" passes,
                         // while "datos/" names just a folder and fails, as does a text of blanks.
                         return QFileInfo(w.texto("Archivo").trimmed()).fileName().trimmed().isEmpty();
                     },
                 .mensaje = "¡ Nombre de Archivo no puede quedar vacío !",
                 .control = "Archivo"},
            },
        .alCrear =
            [](WizardRecursos &w) {
                // Both proposals are made once, when the wizard is created: with 2024 active the
                // year starts at 2023. The file name does not depend on the year, so changing the
                // year later leaves it as it is.
                w.control<QSpinBox>("Year")->setValue(wctYearAnterior(w));
                wctArchivoRevision(w);
            },
    });
    return d;
}

} // namespace cardo
