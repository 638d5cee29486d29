#pragma once

#include <QString>

namespace cardo {

class ClientDataSet;
class DialogosSesion;
class DmCliente;
class DmRecursos;
class VelaClientDataSet;

// The save of the employee record (hire and change), with its retries and the steps that follow it.
// Made by DmRecursos with itself and freed with it.
//
// It is the only writer of the session's employee record: the record's send comes here (see
// conectaSesion). A save posts the record, settles its biometric identifier, sends it (through
// the multiple-changes operation while that dialog is open, else through the plain one with the
// values the saving dialog adds and the chosen fixed perceptions) and, when the server refused
// nothing, registers the identifier with the system module, saves the corporate e-mail across
// companies, tells the shell and creates the position's supervisor. Nothing of what follows a
// save runs when the server refused a row; nothing is registered for a save that did not happen.
class GrabaEmpleadoRecursos final
{
public:
    // The entities told to the shell after a save: the employee record and the supervisors.
    static constexpr int kEntidadEmpleado = 271;
    static constexpr int kEntidadSupervisores = 85;
    // Global settings: supervisors are enrolled (Boolean) and the org level that holds them.
    static constexpr int kGlobalEnrolaSupervisores = 288;
    static constexpr int kGlobalNivelSupervisor = 120;

    explicit GrabaEmpleadoRecursos(DmRecursos &dm);
    ~GrabaEmpleadoRecursos();
    GrabaEmpleadoRecursos(const GrabaEmpleadoRecursos &) = delete;
    GrabaEmpleadoRecursos &operator=(const GrabaEmpleadoRecursos &) = delete;

    DmRecursos &dm() { return m_dm; }

    // Makes the session's employee record save through grabaEmpleado, run antesDePost before
    // each post and report its refused inserts to alErrorEmpleado. The session must outlive the
    // module (the shell frees the module first); the hooks go with this object.
    void conectaSesion(DmCliente &cliente);

    // Saves the employee record; raises "Identificador biométrico repetido" when the record was
    // saved but its identifier had been taken meanwhile (the record then keeps identifier 0), and
    // the server's message when it refused the saved record's corporate e-mail.
    void grabaEmpleado();
    // The module's checks before the record is posted: while the hire form is open, the
    // minimum-wage check of the salary on the hire date.
    void antesDePost(ClientDataSet &empleado);
    // A reconcile of the record: an insert refused on a duplicate number is remembered so that
    // the next save settles the identifier again.
    void alErrorEmpleado(bool llavePrimaria);

    // The message boxes of the module's checks; nullptr: the data-set layer's boxes.
    DialogosSesion *dialogos = nullptr;

private:
    // Sends the pending changes of the record through the plain save; true when nothing was refused.
    bool enviaDatos(VelaClientDataSet &m);
    // The record keeps no identifier: identifier 0 is written on the server and in the record.
    void quitaIdBio(VelaClientDataSet &m, int empleado, int idBio);
    void agregaSupervisor(VelaClientDataSet &m);
    void advierte(const QString &caption, const QString &mensaje) const;

    DmRecursos &m_dm;
    DmCliente *m_cliente = nullptr;
};

} // namespace cardo
