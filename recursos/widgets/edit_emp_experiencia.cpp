/*
 * Edits the employee's schooling and skills, where two check boxes govern a text field each:
 * CB_EST_HOY for CB_EST_HOR and CB_HABLA for CB_IDIOMA. The rule is kept in two steps: habilita
 * greys the dependent field while its box is unchecked, and antesDeGrabar empties it before the
 * save. Unchecking a box therefore doesn't erase the text at once, and checking it again before
 * saving brings the field back as it was.
 */
#include "recursos/widgets/edit_emp_experiencia.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

EditEmpExperiencia::EditEmpExperiencia(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, "Experiencia", kDerecho, kAyuda, parent)
{
    setObjectName(QStringLiteral("EditEmpExperiencia"));
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *academica = new QGroupBox(QString::fromUtf8(" Experiencia Académica "), area);
    auto *formaA = new QFormLayout(academica);
    formaA->setVerticalSpacing(4);
    // The string given to control is the field that the editor works on, so it has to match the
    // employee data set's field name.
    m_estudio = control<VelaDBKeyLookup>("CB_ESTUDIO", academica);
    m_estudio->setOpcional(true);
    renglon(formaA, "&Grado de Estudios:", m_estudio);
    m_estHoy = control<CheckTabla>("CB_EST_HOY", academica);
    renglon(formaA, "Estudia &Actualmente:", m_estHoy);
    m_estHor = control<VelaDBEdit>("CB_EST_HOR", academica);
    // The labels of the two dependent rows are kept so that habilita can grey them along with
    // their editors.
    m_estHorLbl = renglon(formaA, "Carrera y &Horario:", m_estHor);
    renglon(formaA, "&Institución:", control<VelaDBEdit>("CB_ESCUELA", academica));
    auto *tipoEscuela = control<VelaDBKeyCombo>("CB_TESCUEL", academica);
    tipoEscuela->setListaFija(ListasFijas::lfTipoInstitucionSTPS);
    renglon(formaA, "&Tipo de Institución:", tipoEscuela);
    renglon(formaA, "&Carrera Terminada:", control<VelaDBEdit>("CB_CARRERA", academica));
    auto *titulo = control<VelaDBKeyCombo>("CB_TITULO", academica);
    titulo->setListaFija(ListasFijas::lfTipoDocProbatorioSTPS);
    renglon(formaA, "Tipo de &Documento Probatorio:", titulo);
    renglon(formaA, "Año de &Emisión Documento:", control<VelaDBNumero>("CB_YTITULO", academica));
    vertical->addWidget(academica);
    auto *habilidades = new QGroupBox(QString::fromUtf8(" Habilidades "), area);
    auto *formaH = new QFormLayout(habilidades);
    formaH->setVerticalSpacing(4);
    m_habla = control<CheckTabla>("CB_HABLA", habilidades);
    renglon(formaH, "Habla &Otro Idioma:", m_habla);
    m_idioma = control<VelaDBEdit>("CB_IDIOMA", habilidades);
    m_idiomaLbl = renglon(formaH, "Idioma y Do&minio:", m_idioma);
    renglon(formaH, "&Máquinas que Conoce:", control<VelaDBEdit>("CB_MAQUINA", habilidades));
    renglon(formaH, "E&xperiencia:", control<VelaDBEdit>("CB_EXPERIE", habilidades));
    vertical->addWidget(habilidades);
    vertical->addStretch(1);
    setFirstControl(m_estudio);
    resize(520, 460);
    // QCheckBox emits clicked on the user's action and not when code sets the state. Changes that
    // come from the data reach habilita through calculaTextos and conectaDatos instead.
    connect(m_estHoy, &QCheckBox::clicked, this, &EditEmpExperiencia::habilita);
    connect(m_habla, &QCheckBox::clicked, this, &EditEmpExperiencia::habilita);
}

void EditEmpExperiencia::conectaDatos()
{
    // The studies lookup is connected and assigned before the base binds the employee's data, so
    // the key has its table when the value arrives. habilita goes last because it reads check
    // boxes that the binding fills.
    VelaLookupDataSet *estudios = lookupTablas("cdsEstudios");
    conectaLookup(estudios);
    m_estudio->setLookupDataset(estudios);
    EdicionEmpleado::conectaDatos();
    habilita();
}

void EditEmpExperiencia::calculaTextos(const Field *campo)
{
    // A null field stands for a change of the whole record, such as moving to another employee; a
    // change of a single field needs nothing here.
    if (campo == nullptr) {
        habilita();
    }
}

void EditEmpExperiencia::habilita()
{
    const bool estudia = m_estHoy->isChecked();
    m_estHor->setEnabled(estudia);
    m_estHorLbl->setEnabled(estudia);
    const bool habla = m_habla->isChecked();
    m_idioma->setEnabled(habla);
    m_idiomaLbl->setEnabled(habla);
}

bool EditEmpExperiencia::antesDeGrabar()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !ds->isActive()) {
        return true;
    }
    // Empties the dependent field when its box is unchecked. With CB_HABLA unchecked and "Inglés"
    // in CB_IDIOMA, the language is saved blank. A field that is already empty is skipped, so the
    // record isn't put in edit for nothing.
    const auto limpia = [&](CheckTabla *marca, const char *campo) {
        Field &f = ds->field(QString::fromLatin1(campo));
        if (!marca->isChecked() && !f.asString().isEmpty()) {
            // The record has to be in edit before the field can be written.
            editaRegistro();
            f.setAsString(QString());
        }
    };
    limpia(m_estHoy, "CB_EST_HOR");
    limpia(m_habla, "CB_IDIOMA");
    // This step only tidies the record; it never stops the save.
    return true;
}

void abreEditEmpExperiencia(DmRecursos &dm)
{
    abreFormaEmpleado<EditEmpExperiencia>(dm);
}

} // namespace cardo
