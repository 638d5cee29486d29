#pragma once

#include "recursos/widgets/controles_edicion.h"
#include "ui/forms/base_edicion.h"

#include <QString>

class QFormLayout;
class QLabel;

namespace cardo {

class DmRecursos;
class Field;
class VelaClientDataSet;
class VelaLookupDataSet;

// The base of the dialogs that change parts of the active employee's master record (the
// session's employee record, saved by the employee records module). OK runs the dialog's checks
// (antesDeGrabar), saves and, when nothing stays pending, runs despuesDeGrabar and closes when the
// dialog closes after a save; a save that the server refused keeps the row in edit with what was
// typed. Closing while editing asks the close warning, whose save runs the same checks. The form
// print prints the employee's form report.
class EdicionEmpleado : public BaseEdicion
{
    Q_OBJECT
public:
    EdicionEmpleado(DmRecursos &dm, const char *caption, int derecho, int ayuda, QWidget *parent = nullptr);
    ~EdicionEmpleado() override;

    DmRecursos &dm() const { return m_dm; }
    VelaClientDataSet *empleado() const;

    void accept() override;
    void reject() override;

protected:
    // Binds the record; descendants connect their lookups first.
    void conectaDatos() override;
    void imprimirForma() override;
    // The dialog's checks before the save; false stops it (the dialog stays in edit).
    virtual bool antesDeGrabar() { return true; }
    // After a save that left nothing pending.
    virtual void despuesDeGrabar() {}
    // The dialog's texts computed from the row; campo is nullptr when the whole row changed.
    virtual void calculaTextos(const Field *campo) { Q_UNUSED(campo); }
    // The whole save as OK runs it; true when nothing stays pending.
    bool graba();
    // Closes without asking.
    void cierraDialogo();
    // Gives the focus to the control of the field (named after it), on its page.
    void enfocaCampo(const QString &campo);
    // Puts the row in edit when the dialog is not editing.
    void editaRegistro();
    void setCierraAlGrabar(bool cierra) { m_cierraAlGrabar = cierra; }

    // Controls bound to a field of the record, with their object name the field's name.
    template <class Control> Control *control(const char *campo, QWidget *padre = nullptr)
    {
        return creaControlCampo<Control>(campo, padre != nullptr ? padre : areaEdicion(), dataSource());
    }
    QLabel *renglon(QFormLayout *forma, const char *etiqueta, QWidget *control);

    bool globalBooleano(int global) const;
    QString globalTexto(int global) const;
    VelaLookupDataSet *lookupTablas(const char *nombre) const;
    bool tieneDerecho(int indice, int bit) const;

private:
    DmRecursos &m_dm;
    bool m_cierraAlGrabar = true;
    bool m_cerrandoDialogo = false;
    // OK is saving, and a clean save closes the dialog right after.
    bool m_okCierra = false;
};

} // namespace cardo
