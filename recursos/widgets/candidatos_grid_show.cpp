/*
 * Shows the candidates already loaded in the data module's data set and lets the user accept one
 * who has not been hired. The CB_CODIGO value of a row decides: 1 or more is the number of the
 * employee hired from that candidate. The delegate uses it to paint rows, and accept() uses it to
 * refuse the current one. The button, a double click and the Enter key all end in accept(), so the
 * refusal covers the three.
 */
#include "recursos/widgets/candidatos_grid_show.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace cardo {

namespace {

constexpr int kAyudaCandidatos = 10154;
const char *const kCgContratado =
    "No Se Puede Seleccionar Este Candidato\r\nYa Fué Contratado Con El Número: %1";

// The rows of hired candidates in red, but for the selected ones.
class CandidatoContratadoDelegate final : public QStyledItemDelegate
{
public:
    // The view does not own its delegate, so the parent, here the grid, is what frees it. The form
    // is kept by reference and has to outlive the painting.
    explicit CandidatoContratadoDelegate(const CandidatosGridShow &forma, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_forma(forma)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills in the palette, so the red has to be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected) && m_forma.enRojo(index.row())) {
            option->palette.setColor(QPalette::Text, Qt::red);
        }
    }

private:
    const CandidatosGridShow &m_forma;
};

} // namespace

CandidatosGridShow::CandidatosGridShow(DmRecursos &dm, QWidget *parent)
    : BaseGridShow(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("CandidatosGridShow"));
    setWindowTitle(QStringLiteral("Lista de Candidatos"));
    setContextoAyuda(this, kAyudaCandidatos);
    ok()->setText(QStringLiteral("  &Aceptar Candidato"));
    grid()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid()->setItemDelegate(new CandidatoContratadoDelegate(*this, grid()));
    grid()->installEventFilter(this);
    VelaClientDataSet &candidatos = m_dm.cdsInfoCandidato();
    // With the data set closed there are no fields to arrange, and the grid is left without data.
    if (candidatos.isActive()) {
        // Hides every field first, so only the columns listed below show, whatever else the search
        // returned. A listed field that is absent is skipped.
        for (int i = 0; i < candidatos.fieldCount(); ++i) {
            candidatos.fieldAt(i).setVisible(false);
        }
        const std::pair<const char *, const char *> columnas[] = {{"SO_FOLIO", "Folio"},
                                                                  {"SO_APE_PAT", "Apellido Paterno"},
                                                                  {"SO_APE_MAT", "Apellido Materno"},
                                                                  {"SO_NOMBRES", "Nombre(s)"},
                                                                  {"SO_FEC_NAC", "Fecha Nac."},
                                                                  {"CB_CODIGO", "CB_CODIGO"}};
        for (const auto &[campo, titulo] : columnas) {
            if (Field *f = candidatos.findField(QLatin1String(campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
        if (Field *nacimiento = candidatos.findField(QStringLiteral("SO_FEC_NAC"))) {
            nacimiento->setDisplayFormat(QStringLiteral("dd/mmm/yy"));
        }
        setDataset(&candidatos);
        // enRojo() reads the employee number through this column of the table model, so the column
        // is hidden in the grid and not left out of the list above.
        const int columna = grid()->tableModel()->columnOf(QStringLiteral("CB_CODIGO"));
        if (columna >= 0) {
            grid()->setColumnHidden(columna, true);
        }
    }
    resize(640, 400);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        ok()->setFocus();
        ok()->click();
    });
}

// Works for whichever row is being painted, through the model, without moving the data set's
// current row. A text of "1520" gives true; "0", an empty text or one that is not a number
// converts to 0 and gives false.
bool CandidatosGridShow::enRojo(int renglon) const
{
    const int columna = grid()->tableModel()->columnOf(QStringLiteral("CB_CODIGO"));
    if (columna < 0) {
        return false;
    }
    return grid()->tableModel()->cellText(renglon, columna).toInt() >= 1;
}

// Looks at the data set's current row, unlike enRojo(). A closed or empty data set, a missing
// field and a null value all give 0.
int CandidatosGridShow::contratado() const
{
    const VelaClientDataSet &candidatos = m_dm.cdsInfoCandidato();
    const Field *f = candidatos.isActive() && !candidatos.isEmpty()
                         ? candidatos.findField(QStringLiteral("CB_CODIGO"))
                         : nullptr;
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// A hired candidate gets the message with the employee number and the list stays open for another
// choice.
void CandidatosGridShow::accept()
{
    const int numero = contratado();
    if (numero >= 1) {
        dialogoError(windowTitle(), QString::fromUtf8(kCgContratado).arg(numero), 0);
        return;
    }
    BaseGridShow::accept();
}

void CandidatosGridShow::showEvent(QShowEvent *event)
{
    BaseGridShow::showEvent(event);
    grid()->setFocus();
}

bool CandidatosGridShow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Enter on the grid acts as the accept button while that button is visible. Returning true
        // consumes the key, so neither the grid nor the dialog handles it a second time.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && ok()->isVisible()) {
            ok()->setFocus();
            ok()->click();
            return true;
        }
    }
    return BaseGridShow::eventFilter(watched, event);
}

} // namespace cardo
