/*
 * Builds the edit form for one stamping account and ties its four inputs to the data module's
 * account dataset. The constructor lays out the controls and wires the focus handling, but leaves
 * the inputs without a data source; conectaDatos then gives them the form's source and their
 * columns. The names CT_CODIGO, CT_DESCRIP, CT_ID and CT_PASSWRD appear both in the focus table
 * and in the bindings, so a renamed column must change in both.
 */
#include "timbrado/widgets/edit_cuenta_timbrado.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "timbrado/dm_timbrado.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

EditCuentaTimbrado::EditCuentaTimbrado(DmTimbrado &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCuentaQuorix"));
    setWindowTitle(QStringLiteral("Cuenta de Sistema de Timbrado"));
    // The accounts' own right, the one the data module checks for every change.
    setIndexDerechos(DmTimbrado::kDerechoCuentasTimbrado);
    setContextoAyuda(this, 0);

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    auto *forma = new QFormLayout();
    // Setting the buddy is what makes the "&" letter of a label move the focus to its control.
    // Rows added to the group's layout end up as children of the group, although the label starts
    // with the area as its parent.
    const auto fila = [area](QFormLayout *f, const char *etiqueta, QWidget *control) {
        auto *label = new QLabel(QString::fromUtf8(etiqueta), area);
        label->setBuddy(control);
        f->addRow(label, control);
    };
    m_codigo = new VelaDBEdit(area);
    m_codigo->setObjectName(QStringLiteral("CT_CODIGO"));
    m_codigo->setMaximumWidth(90);
    fila(forma, "&Código:", m_codigo);
    m_descripcion = new VelaDBEdit(area);
    m_descripcion->setObjectName(QStringLiteral("CT_DESCRIP"));
    fila(forma, "&Descripción:", m_descripcion);
    vertical->addLayout(forma);

    auto *grupo = new QGroupBox(QStringLiteral(" Cuenta Sistema Timbrado:"), area);
    grupo->setObjectName(QStringLiteral("GrupoCuenta"));
    auto *formaGrupo = new QFormLayout(grupo);
    m_cuentaId = new VelaDBNumero(grupo);
    // This object name is not the column's; the focus table and the binding both reach the control
    // through m_cuentaId.
    m_cuentaId->setObjectName(QStringLiteral("VelaDBNumero1"));
    m_cuentaId->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    m_cuentaId->setMaximumWidth(90);
    fila(formaGrupo, "Cuenta &ID:", m_cuentaId);
    m_password = new VelaDBEdit(grupo);
    m_password->setObjectName(QStringLiteral("CT_PASSWRD"));
    m_password->setEchoMode(QLineEdit::Password);
    fila(formaGrupo, "C&ontraseña:", m_password);
    vertical->addStretch(1);
    vertical->addWidget(grupo);
    setFirstControl(m_codigo);
    resize(430, 250);

    // A check that refuses the row names its field: the user lands on the control to mend.
    connect(dataSource(), &DataSource::focusField, this, [this](const Field *campo) {
        const std::pair<const char *, QWidget *> controles[] = {{"CT_CODIGO", m_codigo},
                                                                {"CT_DESCRIP", m_descripcion},
                                                                {"CT_ID", m_cuentaId},
                                                                {"CT_PASSWRD", m_password}};
        for (const auto &[nombre, control] : controles) {
            // A null field matches no entry and leaves the focus where it is. Case is ignored, so
            // a field named "ct_id" still lands on m_cuentaId.
            if (campo != nullptr &&
                campo->fieldName().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) {
                control->setFocus(Qt::OtherFocusReason);
            }
        }
    });
}

void EditCuentaTimbrado::conectaDatos()
{
    // The dataset belongs to the data module and is only referred to here, so the module must
    // outlive the form.
    VelaLookupDataSet &cuentas = m_dm.cdsCuentasQuorix();
    cuentas.conectar();
    dataSource()->setDataSet(&cuentas);
    // The parameter is auto because the text edits and the numeric edit are different classes that
    // share these two setters.
    const auto liga = [this](auto *control, const char *campo) {
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
    };
    liga(m_codigo, "CT_CODIGO");
    liga(m_descripcion, "CT_DESCRIP");
    liga(m_cuentaId, "CT_ID");
    liga(m_password, "CT_PASSWRD");
}

} // namespace cardo
