#pragma once

#include <QString>

namespace cardo {

class DmRecursos;
class VelaClientDataSet;

// The official identifiers of the employee record (the social-security number with its check
// digit, the RFC and the CURP computed from the person's data), the checks that an account number
// belongs to no other employee, and the corporate e-mail, which is unique across every company of
// the installation. The employee pages and the hire form call these; the record is the session's
// (DmRecursos::cdsDatosEmpleado), put in edit first when a value is written.
//
// Refusals are ValidationErrors with the message the user reads; the server's failures propagate.
// Made by DmRecursos with itself and freed with it.
class IdentificadoresEmpleado final
{
public:
    explicit IdentificadoresEmpleado(DmRecursos &dm);
    ~IdentificadoresEmpleado();
    IdentificadoresEmpleado(const IdentificadoresEmpleado &) = delete;
    IdentificadoresEmpleado &operator=(const IdentificadoresEmpleado &) = delete;

    DmRecursos &dm() { return m_dm; }

    // The name of an account field (CB_BAN_ELE, CB_CTA_GAS, CB_CTA_VAL, CB_FONACOT) in messages;
    // empty for any other field.
    static QString nombreCuenta(const QString &campo);

    // CB_SEGSOC := the ten digits given followed by their check digit. Refused: a number that is
    // not made of digits, shorter or longer than ten, and one of eleven digits (with its check
    // digit already, or with a wrong one, each with its own message). Blanks around are ignored.
    void modificaDigitoVerificador(const QString &segSoc);
    // CB_RFC and CB_CURP from the names, the birth date (and for the CURP the sex and the state of
    // birth). Refused, leaving the identifier as it was, when a datum they need is missing.
    void calculaRFC();
    void calculaCURP();

    // The check button of an account field: an empty number tells the user to capture it and asks
    // nothing of the server; otherwise the server's answer is shown, an error when another
    // employee holds the number.
    void validaBancaElectronica(const QString &titulo, const QString &banca, const QString &campo);
    // The same check before a save, silent when the number is free: true (with the error shown)
    // when another employee holds it, and then the caller refuses the save.
    bool validacionForzadaCuenta(const QString &titulo, const QString &banca, const QString &campo);

    // The check of a changed corporate e-mail, only when CB_E_INSTI differs from its stored value:
    // true (with the server's message shown) when the address is refused, and the caller refuses
    // the save; a message without refusal is shown and the operation ends silently (SilentAbort).
    bool validarEmailEmpresarial(const QString &titulo, const QString &email);
    // Records the saved record's corporate e-mail across the companies, after a successful save;
    // the server's refusal is raised as an Error with its message (the record stays saved).
    // Answers the server's ERRROR, false when it got here.
    bool guardarEmailEmpresarial(const QString &email);

private:
    VelaClientDataSet &registro() const;
    // The record in edit or insert, for a write.
    VelaClientDataSet &registroEditable() const;

    DmRecursos &m_dm;
};

} // namespace cardo
