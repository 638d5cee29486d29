/*
 * Shows the pre-payroll of an employee and period: totals in tabs above, one grid row per day
 * below. Two data sources feed it, m_totales for cdsDatosAsist and the base's own for
 * cdsMovDatosAsist. Calcular and Modificar hand their work to callbacks of the two data modules
 * and then go through refrescaDatos, so the screen shows the outcome. Errors raised under either
 * button end in a dialog.
 */
#include "asistencia/widgets/nom_datos_asist.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/forms/campos_lectura.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace cardo {

namespace {

const char *const kNomDatosAsistCaption = "Pre-Nómina";

using NdaCampos = std::vector<std::pair<const char *, const char *>>;

// Pairs of field and title for the Días tab. The names belong to cdsDatosAsist, the set behind
// m_totales, not to the day rows of the grid.
const NdaCampos kNdaDias = {
    {"NO_DIAS", "Ordinarios:"},
    {"NO_DIAS_AS", "Asistencia:"},
    {"NO_DIAS_NT", "No trabajados:"},
    {"NO_DIAS_SU", "Suspensión:"},
    {"NO_DIAS_IN", "Incapacidad:"},
    {"NO_DIAS_SG", "Permiso sin goce:"},
    {"NO_DIAS_CG", "Permiso con goce:"},
    {"NO_DIAS_OT", "Otros permisos:"},
    {"NO_DIAS_AJ", "Ajuste:"},
    {"NO_DIAS_RE", "Retardos:"},
    {"NO_DIAS_SS", "IMSS:"},
    {"NO_DIAS_EM", "E Y M:"},
    {"NO_DIAS_FI", "Faltas injustificadas:"},
    {"NO_DIAS_FJ", "Faltas justificadas:"},
    {"NO_DIAS_VA", "Vacaciones a pagar:"},
    {"NO_DIAS_AG", "Aguinaldo/pagar:"},
};
const NdaCampos kNdaHoras = {
    {"NO_HORAS", "Ordinarias:"},
    {"NO_EXTRAS", "Extras:"},
    {"NO_DOBLES", "Dobles:"},
    {"NO_TRIPLES", "Triples:"},
    {"NO_TARDES", "Tardes:"},
    {"NO_HORA_PD", "Prima dominical:"},
    {"NO_DES_TRA", "Descanso trabajado:"},
    {"NO_FES_TRA", "Festivo trabajado:"},
    {"NO_HORA_CG", "Permiso con goce:"},
    {"NO_HORA_SG", "Permiso sin goce:"},
};
const NdaCampos kNdaTurno = {{"CB_TURNO", "Turno:"}, {"NO_D_TURNO", "Días:"}, {"NO_JORNADA", "Jornada:"}};
const NdaCampos kNdaGenerales = {{"NO_STATUS", "Status:"},
                                 {"NO_OBSERVA", "Observaciones:"},
                                 {"US_CODIGO", "Modificó:"},
                                 {"NO_USER_RJ", "Asistencia:"}};

// Columns of the day grid. conectaDatos hides any other field of cdsMovDatosAsist, so a new column
// needs an entry here to be seen.
const std::pair<const char *, const char *> kNdaColumnas[] = {
    {"AU_POSICIO", "#"},         {"AU_FECHA", "Fecha y Día"},   {"CHECADA1", "Ent 1"},
    {"CHECADA2", "Sal 1"},       {"CHECADA3", "Ent 2"},         {"CHECADA4", "Sal 2"},
    {"AU_HORAS", "Ordinarias"},  {"AU_NUM_EXT", "Hrs. Extras"}, {"AU_EXTRAS", "Extras Pago"},
    {"AU_PER_CG", "Permiso CG"}, {"AU_PER_SG", "Permiso SG"},   {"AU_DES_TRA", "Des. Trab."},
    {"AU_TARDES", "Tardes"},     {"AU_STATUS", "Día"},          {"AU_TIPODIA", "Tipo"},
    {"AU_TIPO", "Incidencia"},   {"HO_CODIGO", "Horario"},      {"US_CODIGO", "Modificó"},
};

// A button's work: a failure is shown under the screen's caption and goes no further.
template <class F> void ndaProtegido(const F &trabajo)
{
    // Only Error is handled; an exception of another type passes through to the caller.
    try {
        trabajo();
    } catch (const Error &e) {
        dsDialogoError(QString::fromUtf8(kNomDatosAsistCaption), e.message());
    }
}

} // namespace

// The data modules are kept by reference and must outlive the form. m_totales is a child of the
// form and goes with it; it gets its data set in conectaDatos, though the read-only fields are
// tied to it here.
NomDatosAsist::NomDatosAsist(DmNomina &nomina, DmAsistencia &asistencia, ValidaStatus validaStatus,
                             QWidget *parent)
    : BaseGridLectura(parent)
    , m_nomina(nomina)
    , m_asistencia(asistencia)
    , m_validaStatus(std::move(validaStatus))
    , m_totales(new DataSource(this))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kNomDatosAsistCaption));
    setIndexDerechos(AsistenciaNumeros::kDerechoPrenomina);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    auto *paginas = new QTabWidget(areaCliente());
    paginas->setObjectName(QStringLiteral("PageControl"));
    paginas->setTabPosition(QTabWidget::South);
    auto *dias = new QWidget(paginas);
    auto *diasLayout = new QVBoxLayout(dias);
    diasLayout->setContentsMargins(0, 0, 0, 0);
    diasLayout->addWidget(creaCamposLectura(m_totales, kNdaDias, 4, dias));
    auto *botones = new QHBoxLayout();
    m_modificarAsis = new QPushButton(QStringLiteral("Modificar"), dias);
    m_modificarAsis->setObjectName(QStringLiteral("bbtnModificarAsis"));
    m_modificarAsis->setToolTip(QStringLiteral("Modificar Asistencia de tarjetas del periodo"));
    m_calcular = new QPushButton(QStringLiteral("Calcular"), dias);
    m_calcular->setObjectName(QStringLiteral("Calcular"));
    m_calcular->setToolTip(QStringLiteral("Calcular Pre-Nómina"));
    botones->addWidget(m_modificarAsis);
    botones->addWidget(m_calcular);
    botones->addStretch(1);
    diasLayout->addLayout(botones);
    paginas->addTab(dias, QStringLiteral("Días"));
    paginas->addTab(creaCamposLectura(m_totales, kNdaHoras, 4, paginas), QStringLiteral("Horas"));
    paginas->addTab(creaCamposLectura(m_totales, kNdaTurno, 3, paginas), QStringLiteral("Turno"));
    paginas->addTab(creaCamposLectura(m_totales, kNdaGenerales, 2, paginas), QStringLiteral("Generales"));
    // Index 0 places the tabs above what the client area already holds.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, paginas);
    }
    // Without a tieneDerecho callback the answer is no, so both buttons start disabled. The
    // reference captured is used only during construction.
    const auto derecho = [&asistencia](int indice, int bit) {
        const auto &c = asistencia.contexto();
        return c.tieneDerecho && c.tieneDerecho(indice, bit);
    };
    m_calcular->setEnabled(derecho(AsistenciaNumeros::kDerechoCalculaPrenomina, 1));
    m_modificarAsis->setEnabled(derecho(AsistenciaNumeros::kDerechoTarjetaDiaria, 8));
    // Both clicks run inside ndaProtegido, so calcular and modificarAsistencia may throw Error
    // freely and need no handling of their own.
    connect(m_calcular, &QPushButton::clicked, this, [this] { ndaProtegido([this] { calcular(); }); });
    connect(m_modificarAsis, &QPushButton::clicked, this,
            [this] { ndaProtegido([this] { modificarAsistencia(); }); });
    resize(980, 600);
}

void NomDatosAsist::conectaDatos()
{
    // The totals are connected before the fields of the day rows are walked; the day set itself
    // gets no conectar call here.
    m_nomina.cdsDatosAsist().conectar();
    VelaClientDataSet &dias = m_nomina.cdsMovDatosAsist();
    for (int i = 0; i < dias.fieldCount(); ++i) {
        dias.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kNdaColumnas) {
        // A column the data set lacks is left out and the rest go on.
        if (Field *f = dias.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Each source is released before it is set, so a second call with the same data sets still
    // binds the controls anew, now with the titles and visibility just given.
    m_totales->setDataSet(nullptr);
    m_totales->setDataSet(&m_nomina.cdsDatosAsist());
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&dias);
}

void NomDatosAsist::refrescaDatos()
{
    // Only the totals are asked to refresh; the columns are then fitted to the contents.
    m_nomina.cdsDatosAsist().refrescar();
    doBestFit();
}

// The day rows decide this, not the totals: a totals record without days still counts as no data.
bool NomDatosAsist::noHayDatos() const
{
    const VelaClientDataSet &dias = m_nomina.cdsMovDatosAsist();
    return !dias.isActive() || dias.isEmpty();
}

// Refuses in every case and leaves the reason in mensaje for the caller to show.
bool NomDatosAsist::puedeAgregar(QString &mensaje) const
{
    mensaje = QStringLiteral("No Se Puede Agregar En Esta Pantalla");
    return false;
}

bool NomDatosAsist::puedeBorrar(QString &mensaje) const
{
    mensaje = QStringLiteral("No Se Puede Borrar En Esta Pantalla");
    return false;
}

bool NomDatosAsist::puedeModificar(QString &mensaje) const
{
    // The base is asked first, and its refusal stops the check with its own message in place. Only
    // when it agrees does validaAfectada get to judge, and to fill in mensaje.
    return BaseGridLectura::puedeModificar(mensaje) &&
           m_nomina.validaAfectada(mensaje, true, QStringLiteral("Modificar La Prenómina"), false);
}

void NomDatosAsist::modificar()
{
    // Editing is left to the totals data set; the columns are fitted again because the contents
    // may have changed width.
    m_nomina.cdsDatosAsist().modificar();
    doBestFit();
}

void NomDatosAsist::calcular()
{
    // The wait cursor lasts to the end of the method, so it covers the refresh as well as the
    // calculation.
    const CursorEspera espera;
    // With no callback set nothing is calculated, but the data is still refreshed. If the callback
    // throws, the refresh is skipped and the error reaches ndaProtegido.
    if (m_nomina.contexto().calculaNomina) {
        m_nomina.contexto().calculaNomina();
    }
    refrescaDatos();
}

// Opens the period's cards for editing in three steps: status check, fresh load, form. An unset
// m_validaStatus lets the work go on; one that returns false ends it with no message from here.
void NomDatosAsist::modificarAsistencia()
{
    if (m_validaStatus && !m_validaStatus()) {
        return;
    }
    VelaClientDataSet &grid = m_asistencia.cdsGridTarjetasPeriodo();
    {
        // The inner block ends the wait cursor before a message or the form appears.
        const CursorEspera espera;
        grid.refrescar();
    }
    // With no cards the user is told and the form is not opened; nothing has changed, so the
    // refresh is skipped too.
    if (grid.isEmpty()) {
        dsDialogoInformacion(QStringLiteral("Prenómina"),
                             QStringLiteral("La Lista de Tarjetas del Período Esta Vacía "));
        return;
    }
    // The form is asked for by name, the same one GridAjusteTarjetasPeriodo takes as its object
    // name, and it edits the data set just reloaded.
    if (m_asistencia.contexto().abreForma) {
        m_asistencia.contexto().abreForma(QStringLiteral("GridAjusteTarjetasPeriodo"));
    }
    // Reads the totals again once abreForma has returned, to pick up what was changed on the
    // cards.
    refrescaDatos();
}

} // namespace cardo
