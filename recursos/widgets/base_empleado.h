#pragma once

#include "foundation/date_time.h"
#include "ui/forms/base_consulta.h"

#include <QString>

#include <functional>
#include <memory>

class QFormLayout;
class QLabel;
class QWidget;

namespace cardo {

class ClientDataSet;
class DmRecursos;
class VelaClientDataSet;
class VelaDBTextBox;
class VelaLookupDataSet;
class VelaTextBox;
class CheckTabla;
class Field;
class RfcValidator;
class ListaCampos;
class ListaClasificaciones;

// What the employee file needs from modules that are not built yet. Each member may stay unset:
// the action that needs it then answers "Esta opción no ha sido implementada".
struct ServiciosEmpleado final
{
    // Prints the form report chosen for the record of the entity (10 the employee).
    std::function<void(int entidad, ClientDataSet &registro)> imprimeFormaRegistro;
    // The stamping service's RFC check; unset, the service is never reached.
    std::shared_ptr<RfcValidator> rfc;
    // Clears the employee's kiosk PIN; true when the server did it.
    std::function<bool(int empleado)> reiniciaNIP;
    // The calendar of a shift's rhythm.
    std::function<void(const QString &turno)> muestraCalendarioTurno;
    // Makes the employee the session's active one; false when it does not exist.
    std::function<bool(int empleado)> setEmpleadoNumero;
    // The company's additional fields with their groups, and the lookup of a table entity that
    // one of them shows (nullptr when it has none); unset, the forms have no additional pages.
    std::function<void(ListaCampos &campos, ListaClasificaciones &grupos)> camposAdicionales;
    std::function<VelaLookupDataSet *(qint16 entidad)> entidadAdicional;
    // Today, for the ages and times the pages compute; unset, the computer's date.
    std::function<DateTime()> hoy;

    RfcValidator &validadorRfc();
    DateTime hoyServicio() const;

    static ServiciosEmpleado &actuales();
    static const QString &textoNoImplementada();
};

// The base of every page of the employee file: the pages show the one row of the active
// employee's master record (the session's employee record) with the employee in the header, are
// connected on every activation and refreshed on request. Add opens the hire through the record's
// add handler and needs the hire right; delete terminates (or deletes) through the record's delete
// handler and needs the termination right; the form print prints the employee's form report.
// A page computes its texts from the row shown whenever the data source says the data changed.
class BaseEmpleado : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kEntidadEmpleado = 10;

    BaseEmpleado(DmRecursos &dm, const char *caption, int derecho, int ayuda, QWidget *parent = nullptr);
    ~BaseEmpleado() override;

    DmRecursos &dm() const { return m_dm; }
    // The employee record (nullptr before the session has one).
    VelaClientDataSet *empleado() const;

protected:
    // The page's lookups, connected before the record.
    virtual void conectaLookups() {}
    // The page's texts computed from the row shown; campo is nullptr when the whole row changed.
    virtual void calculaTextos(const Field *campo) { Q_UNUSED(campo); }

    void conectaDatos() override;
    void refrescaDatos() override;
    // The page's source on the record: bound once; a record read later reaches the controls
    // through the data set itself. The texts are computed again when lookups were read.
    void enlazaEmpleado(VelaClientDataSet *ds, bool lookupsLeidos);
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    void agregar() override;
    void borrar() override;
    void imprimirForma() override;

    // Helpers of the page layouts: a read-only box bound to a field of the record, a read-only
    // check box "S"/"N", a plain box for a computed text, and a labelled row.
    VelaDBTextBox *caja(const char *campo);
    // A box whose value shows through the edit mask; an empty value shows nothing.
    VelaDBTextBox *cajaMascara(const char *campo, const QString &mascara);
    CheckTabla *marca(const char *campo);
    VelaTextBox *cajaTexto(const char *nombre);
    QLabel *renglon(QFormLayout *forma, const char *etiqueta, QWidget *control);

    // The company's settings and the modules' lookups as the data module's context gives them.
    bool globalBooleano(int global) const;
    QString globalTexto(int global) const;
    VelaLookupDataSet *lookupTablas(const char *nombre) const;
    VelaLookupDataSet *lookupCatalogos(const char *nombre) const;
    // The description of the record's field in the lookup (empty without one of the two).
    QString descripcion(VelaLookupDataSet *lookup, const char *campo) const;
    QString texto(const char *campo) const;
    DateTime fecha(const char *campo) const;
    int entero(const char *campo) const;

private:
    DmRecursos &m_dm;
    // The texts were computed on a whole change of the record, at this row: the move to the row
    // that follows it needs no second computation.
    bool m_textosTrasCambio = false;
    int m_textosFila = -1;
};

// Connects a lookup when there is one.
void conectaLookup(VelaLookupDataSet *lookup);

// The active employee's system user: its edit dialog when the employee has one in the session's
// company, else the user created or linked for it. Without the system module it says so.
void abreAccesoSistemaEmpleado(DmRecursos &dm, const QString &titulo);
// "&Usuario Supervisor" of the hire and the re-hire: a supervisor user for the active employee.
void agregaUsuarioSupervisorEmpleado(DmRecursos &dm, const QString &titulo);

} // namespace cardo
