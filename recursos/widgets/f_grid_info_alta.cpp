/*
 * Shows the employees that match a new hire and asks whether the hire should go on. The list and
 * the detail boxes both follow DmRecursos::cdsInfoEmp, so moving through the grid refreshes the
 * boxes, while muestraFoto updates the photo and the re-hire mark by hand. The data set is
 * attached in showEvent rather than in the constructor, so it must be filled before the dialog is
 * shown. The answer travels as the modal result, which abreFGridInfoAlta reduces to a bool.
 */
#include "recursos/widgets/f_grid_info_alta.h"

#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kInfoAltaCaption = "Empleados Encontrados";
const char *const kInfoAltaEncabezado = "Empleados que corresponden con los datos capturados";

} // namespace

// Builds the widgets and connections only; the grid and the data source have no data set until
// showEvent.
FGridInfoAlta::FGridInfoAlta(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_dataSource(new DataSource(this))
{
    setObjectName(QStringLiteral("FGridInfoAlta"));
    setWindowTitle(QString::fromUtf8(kInfoAltaCaption));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *encabezado = new QLabel(QString::fromUtf8(kInfoAltaEncabezado), areaCliente());
    encabezado->setObjectName(QStringLiteral("Encabezado"));
    vertical->addWidget(encabezado);
    auto *horizontal = new QHBoxLayout();
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("GridEmpleados"));
    m_grid->setMinimumWidth(260);
    horizontal->addWidget(m_grid, 1);
    auto *datos = new QFormLayout();
    const std::pair<const char *, const char *> cajas[] = {
        {"CB_CODIGO", "Número:"},
        {"CB_APE_PAT", "Apellido Paterno:"},
        {"CB_APE_MAT", "Apellido Materno:"},
        {"CB_NOMBRES", "Nombre(s):"},
        {"CB_RFC", "R.F.C.:"},
        {"CB_SEGSOC", "# Seguro Social:"},
        {"CB_FEC_NAC", "Fecha Nacimiento:"},
        {"CB_CURP", "C.U.R.P.:"},
    };
    for (const auto &[campo, etiqueta] : cajas) {
        auto *c = new VelaDBTextBox(areaCliente());
        // The object name equals the field name, and the loop that adds the masks finds its boxes
        // by it.
        c->setObjectName(QString::fromLatin1(campo));
        c->setDataSource(m_dataSource);
        c->setDataField(QString::fromLatin1(campo));
        datos->addRow(QString::fromUtf8(etiqueta), c);
    }
    // An empty identifier shows nothing rather than its mask.
    for (const auto &[campo, mascara] :
         {std::pair{"CB_RFC", "LLLL-999999-AAA;0"}, std::pair{"CB_SEGSOC", "99-99-99-9999-9;0"}}) {
        if (auto *c = areaCliente()->findChild<VelaDBTextBox *>(QString::fromLatin1(campo))) {
            const QString formato = QString::fromLatin1(mascara);
            // The format is chosen again at each new value: a blank or all-spaces CB_RFC removes
            // it, and the next employee with a value gets it back. The box is also the
            // connection's context, so the connection ends with it.
            connect(c, &VelaTextBox::valueChanged, c, [c, formato](const QString &valor) {
                c->setFormatSpecifier(valor.trimmed().isEmpty() ? QString() : formato);
            });
        }
    }
    // Shown from the row with the photo: a bound check box would follow its data source while the
    // dialog is being freed.
    m_recontrata = new QCheckBox(areaCliente());
    m_recontrata->setObjectName(QStringLiteral("CB_RECONTR"));
    m_recontrata->setEnabled(false);
    auto *recontrata = m_recontrata;
    datos->addRow(QStringLiteral("Es Recontratable:"), recontrata);
    horizontal->addLayout(datos, 1);
    m_foto = new QLabel(areaCliente());
    m_foto->setObjectName(QStringLiteral("FOTO"));
    m_foto->setFixedSize(120, 150);
    m_foto->setScaledContents(true);
    horizontal->addWidget(m_foto, 0, Qt::AlignTop);
    vertical->addLayout(horizontal, 1);

    ok()->setText(QStringLiteral(" Continuar &Alta"));
    ok()->setToolTip(QStringLiteral("Continuar con la alta del empleado"));
    cancelar()->setText(QStringLiteral("   &Cancelar"));
    resize(760, 360);
    // mrYes is not mrOk, so abreFGridInfoAlta returns false for it.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) { done(mrYes); });
    connect(m_dataSource, &DataSource::dataChanged, this, [this](const Field *campo) {
        // Only a notice that names no field refreshes the photo; a change to a single field does
        // not. Nothing is done while the dialog is hidden, since showEvent calls muestraFoto
        // itself.
        if (campo == nullptr && isVisible()) {
            muestraFoto();
        }
    });
}

FGridInfoAlta::~FGridInfoAlta()
{
    // The data source is a child and is freed after this body has run. Cutting the connection
    // first keeps a late dataChanged from reaching muestraFoto when its widgets may already be
    // gone.
    disconnect(m_dataSource, nullptr, this, nullptr);
}

// Returns 0 when the data set is closed or has no rows.
int FGridInfoAlta::getEmpleadoSeleccionado() const
{
    const VelaClientDataSet &info = m_dm.cdsInfoEmp();
    return info.isActive() && !info.isEmpty() ? info.field(QStringLiteral("CB_CODIGO")).asInteger() : 0;
}

// Field visibility and labels are set before the data set is attached, because the grid takes its
// columns from them.
void FGridInfoAlta::showEvent(QShowEvent *event)
{
    VelaClientDataSet &info = m_dm.cdsInfoEmp();
    for (int i = 0; i < info.fieldCount(); ++i) {
        Field &f = info.fieldAt(i);
        const QString nombre = f.fieldName();
        // Only the number and the name become grid columns; the detail boxes and muestraFoto read
        // the other fields by name.
        f.setVisible(nombre == QLatin1String("CB_CODIGO") || nombre == QLatin1String("PRETTYNAME"));
        if (nombre == QLatin1String("CB_CODIGO")) {
            f.setDisplayLabel(QString::fromUtf8("Número"));
        } else if (nombre == QLatin1String("PRETTYNAME")) {
            f.setDisplayLabel(QStringLiteral("Nombre"));
        }
    }
    // The rows were read anew: the grid takes their columns again.
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&info);
    // Detached and attached again for the same reason as the grid, so the boxes start from the
    // newly read fields.
    m_dataSource->setDataSet(nullptr);
    m_dataSource->setDataSet(&info);
    const ContextoRecursos &c = m_dm.contexto();
    const QString valida = c.globalTexto ? c.globalTexto(kGlobalValidaAlta).trimmed() : QString();
    // The value is trimmed, so "P " hides the button as "P" does. With no global reader installed
    // the text is empty and the button stays visible.
    ok()->setVisible(valida != QLatin1String("P"));
    VelaDlgModal::showEvent(event);
    // Called by hand so the first employee's photo appears without waiting for a row change.
    muestraFoto();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Copes with a closed or empty data set and with absent FOTO or CB_RECONTR fields: the mark is
// then unchecked and the photo hidden.
void FGridInfoAlta::muestraFoto()
{
    const VelaClientDataSet &info = m_dm.cdsInfoEmp();
    const Field *foto = info.isActive() && !info.isEmpty() ? info.findField(QStringLiteral("FOTO")) : nullptr;
    const QByteArray datos = foto != nullptr && !foto->isNull() ? foto->asBytes() : QByteArray();
    const Field *recontr =
        info.isActive() && !info.isEmpty() ? info.findField(QStringLiteral("CB_RECONTR")) : nullptr;
    // Done before the early return below, so employees without a photo still get the right mark.
    m_recontrata->setChecked(recontr != nullptr && recontr->asString() == QLatin1String("S"));
    if (datos.isEmpty()) {
        // Clearing the label keeps the previous employee's picture from staying next to another
        // one's data.
        m_foto->clear();
        m_foto->setVisible(false);
        return;
    }
    m_foto->setPixmap(QPixmap::fromImage(cargaFotoDeCampo(datos)));
    m_foto->setVisible(true);
}

// True only for mrOk: Cancel and a grid row activation (mrYes) both give false, and the hire
// stops.
bool abreFGridInfoAlta(DmRecursos &dm)
{
    return abreFormaEmpleado<FGridInfoAlta>(dm) == mrOk;
}

} // namespace cardo
