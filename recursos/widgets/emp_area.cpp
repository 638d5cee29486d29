/*
 * Shows the employee's organisation levels as rows of caption, code and description. The
 * constructor builds all nine rows, and muestraNiveles then hides those beyond the levels in use
 * and sets the captions. nivelesVisibles is the common limit for showing rows, connecting lookups
 * and filling descriptions, so the three stay in agreement. Edits go through a dialog whose choice
 * is handed to the kardex.
 */
#include "recursos/widgets/emp_area.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"
#include "recursos/widgets/edit_emp_dlg.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_text_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpAreaCaption = "Área";

// Builds the field name of a level: 3 gives "CB_NIVEL3". Levels count from 1, while the arrays
// count from 0.
QByteArray empAreaCampo(int nivel)
{
    return QByteArray("CB_NIVEL") + QByteArray::number(nivel);
}

} // namespace

EmpArea::EmpArea(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, kEmpAreaCaption, kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *rejilla = new QGridLayout();
    rejilla->setVerticalSpacing(4);
    rejilla->setColumnStretch(2, 1);
    vertical->addLayout(rejilla);
    // Every row is created once, whatever the number of levels in use, so a later change of that
    // number only needs rows shown or hidden. Level 3 sits in grid row 2 and array index 2.
    for (int n = 1; n <= kNiveles; ++n) {
        const QByteArray campo = empAreaCampo(n);
        auto *etiqueta = new QLabel(areaCliente());
        etiqueta->setObjectName(QString::fromLatin1(campo) + QStringLiteral("lbl"));
        VelaDBTextBox *codigo = caja(campo.constData());
        codigo->setFixedWidth(70);
        VelaTextBox *descripcion = cajaTexto((QByteArray("ZNIVEL") + QByteArray::number(n)).constData());
        rejilla->addWidget(etiqueta, n - 1, 0, Qt::AlignRight);
        rejilla->addWidget(codigo, n - 1, 1);
        rejilla->addWidget(descripcion, n - 1, 2);
        m_etiquetas.at(std::size_t(n - 1)) = etiqueta;
        m_codigos.at(std::size_t(n - 1)) = codigo;
        m_descripciones.at(std::size_t(n - 1)) = descripcion;
    }
    vertical->addStretch(1);
    muestraNiveles();
}

// Limits the configured count to the rows that exist: 4 stays 4, 12 becomes 9. Without the
// callback it is 0 and no row shows.
int EmpArea::nivelesVisibles() const
{
    const EstadoPlazas &plazas = dm().estado<EstadoPlazas>();
    return plazas.numNiveles ? std::min(plazas.numNiveles(), int(kNiveles)) : 0;
}

void EmpArea::muestraNiveles()
{
    const EstadoPlazas &plazas = dm().estado<EstadoPlazas>();
    const int visibles = nivelesVisibles();
    for (int n = 1; n <= kNiveles; ++n) {
        const bool visible = n <= visibles;
        const std::size_t i = std::size_t(n - 1);
        m_etiquetas.at(i)->setVisible(visible);
        m_codigos.at(i)->setVisible(visible);
        m_descripciones.at(i)->setVisible(visible);
        // Captions are set for visible rows only; without the name callback the labels keep their
        // present text.
        if (visible && plazas.nombreNivel) {
            m_etiquetas.at(i)->setText(plazas.nombreNivel(n) + QLatin1Char(':'));
        }
    }
}

// The number and names of the levels may have changed since the last showing, so the rows are
// adjusted before the base class handles the event.
void EmpArea::showEvent(QShowEvent *event)
{
    muestraNiveles();
    BaseEmpleado::showEvent(event);
}

// Connects "cdsNivel1" up to the last visible level, the same sets that calculaTextos reads;
// hidden levels are not loaded.
void EmpArea::conectaLookups()
{
    const int visibles = nivelesVisibles();
    for (int n = 1; n <= visibles; ++n) {
        conectaLookup(lookupTablas((QByteArray("cdsNivel") + QByteArray::number(n)).constData()));
    }
}

// Ignores which field changed and works out all visible descriptions again.
void EmpArea::calculaTextos(const Field *)
{
    const int visibles = nivelesVisibles();
    for (int n = 1; n <= visibles; ++n) {
        VelaLookupDataSet *nivel = lookupTablas((QByteArray("cdsNivel") + QByteArray::number(n)).constData());
        m_descripciones.at(std::size_t(n - 1))->setValue(descripcion(nivel, empAreaCampo(n).constData()));
    }
}

// The title is set on each opening because it depends on whether plazas are in use, as does the
// movement type. Nothing goes to the kardex unless the dialog ends with OK.
void EmpArea::modificar()
{
    const ContextoRecursos &c = dm().contexto();
    const bool plazas = c.usaPlazas && c.usaPlazas();
    EditEmpDlg &dlg = formaEmpleado<EditEmpDlg>(dm());
    dlg.setWindowTitle(plazas ? QString::fromUtf8("Modificación de Plaza")
                              : QString::fromUtf8("Modificación de Área"));
    if (ejecutaModal(dlg) == mrOk) {
        aplicaEleccionKardex(dm(), dlg.operacionElegida(),
                             plazas ? QStringLiteral("PLAZA") : QStringLiteral("AREA"), 1);
    }
}

} // namespace cardo
