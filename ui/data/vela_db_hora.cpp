/*
 * Binds the time edit to a text field through callbacks set on the link in the constructor. A data
 * change reaches the edit through muestraCampo, and an update request reaches the field through
 * escribeCampo. A newly stored value passes through guardaValor, which marks the link and asks for
 * that update at once. While the link is loading, nothing is marked as modified and the user's
 * time check is not run.
 */
#include "ui/data/vela_db_hora.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

namespace cardo {

static const char *const kDbHoraTipoInvalido =
    "TVelaDBHora.DataField can only be connected to columns of type String";

static bool dbHoraEsTexto(FieldType t)
{
    return t == FieldType::String || t == FieldType::WideString || t == FieldType::FixedChar ||
           t == FieldType::FixedWideChar;
}

VelaDBHora::VelaDBHora(QWidget *parent)
    : VelaHora(parent)
{
    m_link.checkField = [](const Field &field) {
        if (!dbHoraEsTexto(field.dataType())) {
            throw InvalidFieldTypeError(QString::fromUtf8(kDbHoraTipoInvalido));
        }
    };
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    VelaHora::setCheckTime([this](int &horas, int &minutos, int &segundos) {
        // An empty handler must be ruled out before the call below, since calling an empty
        // std::function throws.
        if (m_link.loading() || !m_checkTimeUsuario) {
            return false;
        }
        return m_checkTimeUsuario(horas, minutos, segundos);
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_link.loading() && modificado()) {
            m_link.modified();
        }
    });
}

void VelaDBHora::muestraCampo()
{
    const Field *f = m_link.field();
    const QString texto = (f == nullptr || f->isNull()) ? QString() : f->asString();
    try {
        setValue(texto);
    } catch (const ValidationError &) {
        // A stored text that is not a time shows as no time.
        setValue(QString());
    }
}

void VelaDBHora::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    escribeTextoEnlazado(*f, value());
}

bool VelaDBHora::puedeEditarValor()
{
    // With no field bound there is no record to open, so the edit works as a plain time edit.
    if (m_link.field() == nullptr) {
        return true;
    }
    return m_link.edit();
}

void VelaDBHora::guardaValor(const QString &hora)
{
    VelaHora::guardaValor(hora);
    if (m_link.loading()) {
        return;
    }
    m_link.modified();
    if (m_link.isEditing()) {
        try {
            // A failed write is reported here and does not reach the code that stored the value.
            m_link.updateRecord();
        } catch (const std::exception &e) {
            muestraErrorEnlazado(e);
        }
    }
}

} // namespace cardo
