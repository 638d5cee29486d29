/*
 * Shows the schooling and skills of the employee as two groups of read-only rows. Most boxes are
 * tied to a CB_ field when they are built; three hold a text worked out from a code, and
 * calculaTextos fills those. conectaLookups connects the table of study grades that calculaTextos
 * reads its description from. Editing is handed to a separate dialog.
 */
#include "recursos/widgets/emp_experiencia.h"

#include "foundation/listas_fijas.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_emp_experiencia.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace cardo {

EmpExperiencia::EmpExperiencia(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, "Experiencia", kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *academica = new QGroupBox(QString::fromUtf8(" Experiencia Académica "), areaCliente());
    auto *formaA = new QFormLayout(academica);
    formaA->setVerticalSpacing(4);
    // Moves a widget into its group box and returns it, so creation, reparenting and the row can
    // be written as one call.
    const auto en = [](QWidget *grupo, QWidget *w) {
        w->setParent(grupo);
        return w;
    };
    m_estudio = cajaTexto("ZEstudio");
    renglon(formaA, "Grado de Estudios:", en(academica, m_estudio));
    renglon(formaA, "Estudia Actualmente:", en(academica, marca("CB_EST_HOY")));
    renglon(formaA, "Carrera y Horario:", en(academica, caja("CB_EST_HOR")));
    renglon(formaA, "Institución:", en(academica, caja("CB_ESCUELA")));
    m_tipoEscuela = cajaTexto("ZTipoEscuela");
    renglon(formaA, "Tipo de Institución:", en(academica, m_tipoEscuela));
    renglon(formaA, "Carrera Terminada:", en(academica, caja("CB_CARRERA")));
    m_titulo = cajaTexto("ZTitulo");
    renglon(formaA, "Tipo de Documento Probatorio:", en(academica, m_titulo));
    renglon(formaA, "Año de Emisión Documento:", en(academica, caja("CB_YTITULO")));
    vertical->addWidget(academica);
    auto *habilidades = new QGroupBox(QString::fromUtf8(" Habilidades "), areaCliente());
    auto *formaH = new QFormLayout(habilidades);
    formaH->setVerticalSpacing(4);
    renglon(formaH, "Habla Otro Idioma:", en(habilidades, marca("CB_HABLA")));
    renglon(formaH, "Idioma y Dominio:", en(habilidades, caja("CB_IDIOMA")));
    renglon(formaH, "Máquinas que Conoce:", en(habilidades, caja("CB_MAQUINA")));
    renglon(formaH, "Experiencia:", en(habilidades, caja("CB_EXPERIE")));
    vertical->addWidget(habilidades);
    vertical->addStretch(1);
}

// Uses the same table name as calculaTextos; the two must change together, or the grade's
// description would come from a table not connected here.
void EmpExperiencia::conectaLookups()
{
    conectaLookup(lookupTablas("cdsEstudios"));
}

// The field argument is ignored: all three texts are set again on each call. The grade comes from
// a lookup table, the other two from fixed lists indexed by the stored integer.
void EmpExperiencia::calculaTextos(const Field *)
{
    m_estudio->setValue(descripcion(lookupTablas("cdsEstudios"), "CB_ESTUDIO"));
    m_tipoEscuela->setValue(obtieneElemento(ListasFijas::lfTipoInstitucionSTPS, entero("CB_TESCUEL")));
    m_titulo->setValue(obtieneElemento(ListasFijas::lfTipoDocProbatorioSTPS, entero("CB_TITULO")));
}

void EmpExperiencia::modificar()
{
    abreEditEmpExperiencia(dm());
}

} // namespace cardo
