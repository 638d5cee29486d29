/*
 * Ties a text edit to a string field through callbacks set on a field link: a change of the data
 * fills the edit, a change of the text marks the link modified, and the link's request for an
 * update writes the text back. The link's loading flag tells text put in by the field from text
 * changed in the edit, so showing a record does not mark it as modified.
 */
#include "ui/data/vela_db_edit.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

namespace cardo {

static const char *const kDbEditTipoInvalido =
    "TVelaDBEdit.DataField can only be connected to columns of type String";
static const char *const kDbEditConfirma = "¿ Desea Cambiar Este Código ?";

static bool dbEditEsTexto(FieldType t)
{
    return t == FieldType::String || t == FieldType::WideString || t == FieldType::FixedChar ||
           t == FieldType::FixedWideChar;
}

VelaDBEdit::VelaDBEdit(QWidget *parent)
    : VelaEdit(parent)
{
    setReglaCaracteres(ReglaCaracteres::SinApostrofo);
    m_link.checkField = [](const Field &field) {
        if (!dbEditEsTexto(field.dataType())) {
            throw InvalidFieldTypeError(QString::fromUtf8(kDbEditTipoInvalido));
        }
    };
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    m_link.onEditingChange = [this] { cambioEdicion(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_link.loading()) {
            m_link.modified();
        }
    });
}

void VelaDBEdit::setDataField(const QString &name)
{
    // The name goes to the link before the rule is chosen, because esCampoCodigo reads it back
    // from there; an exception here leaves the rule as it was.
    m_link.setFieldName(name);
    setReglaCaracteres(esCampoCodigo() ? ReglaCaracteres::Codigo : ReglaCaracteres::SinApostrofo);
}

bool VelaDBEdit::esCampoCodigo() const
{
    // Case matters and position does not: CLI_CODIGO_2 matches, cli_codigo does not.
    return m_link.fieldName().contains(QStringLiteral("_CODIGO"));
}

void VelaDBEdit::muestraCampo()
{
    const Field *f = m_link.field();
    if (f == nullptr) {
        fijaLargo(32767);
        setValue(QString());
        return;
    }
    if (!dbEditEsTexto(f->dataType())) {
        return;
    }
    // The length goes in before the text: with a limit of 10 left from the field before, a text of
    // 40 would be cut. A size of 0 or less gives 32767, the line edit's own default.
    fijaLargo(f->size() > 0 ? f->size() : 32767);
    setValue(f->isNull() ? QString() : f->asString());
}

void VelaDBEdit::fijaLargo(int largo)
{
    // The edit sets its whole text again on every change of its length, as if typed anew: the
    // field's showing again keeps the text, the cursor and the selection where the length stays.
    if (largo != maxLength()) {
        setMaxLength(largo);
    }
}

void VelaDBEdit::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr || !dbEditEsTexto(f->dataType())) {
        return;
    }
    escribeTextoEnlazado(*f, value());
}

void VelaDBEdit::cambioEdicion()
{
    // Only entering edit mode with the focus selects; what is typed next then replaces the whole
    // text.
    if (m_link.isEditing() && hasFocus()) {
        selectAll();
    }
}

bool VelaDBEdit::puedeEditarValor()
{
    return puedeEditarEnlazado(m_link, m_confirmEdit, m_confirmMsg, QString::fromUtf8(kDbEditConfirma));
}

} // namespace cardo
