#pragma once

#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/edicion_empleado.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cardo {

// What the badge and biometric page asks of the terminals' side: an employee's facial template and
// fingerprint count, the next biometric number and its registration (false when another person
// holds it), a new badge number, the deletion of a kind of template (1 the fingerprints, 2 the
// face), the terminal groups, the enrolment of the employee's fingerprints and the reader's local
// template file. Unset members leave their controls disabled.
struct ServiciosGafeteBiometrico final
{
    std::function<bool(int empleado, int idBio)> tieneFacial;
    std::function<int(int empleado, int idBio)> cantidadHuellas;
    std::function<int()> obtenMaxIdBio;
    std::function<bool(int empleado, int idBio, const QString &grupo)> actualizaIdBio;
    std::function<QString(int empleado, const QString &gafete)> nuevoGafete;
    std::function<void(int empleado, int tipo)> eliminaHuella;
    std::function<VelaLookupDataSet *()> gruposTerminales;
    std::function<void(int empleado, int idBio)> enrola;
    std::function<QString()> archivoLocal;

    static ServiciosGafeteBiometrico &actuales();
};

// "Gafete y biométrico": the proximity card, the biometric number with its terminal group, the
// fingerprint count and the facial template, and the badge's credential letter of the active
// employee. The biometric boxes follow bit 2048 of the page's right, the count bit 4096. Adding
// and modifying open the edit dialog; deleting is refused.
class EmpGafeteBiometrico final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 770;
    static constexpr int kAyuda = 10117;
    static constexpr int kBitIdBiometrico = 2048;
    static constexpr int kBitEnrolar = 4096;
    static constexpr int kBitBorrarHuellas = 8192;
    static constexpr int kBitBorrarFacial = 16384;

    explicit EmpGafeteBiometrico(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpGafeteBiometrico"); }

    VelaTextBox *cantidad() const { return m_cantidad; }
    QCheckBox *facial() const { return m_facial; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    void agregar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    void refrescaBiometrico();

    VelaTextBox *m_cantidad;
    QCheckBox *m_facial;
    std::vector<QWidget *> m_biometricos;
    std::vector<QWidget *> m_cantidades;
};

// "Gafete y biométrico" of the active employee: the card number without leading zeros, the
// biometric number assigned or removed (with the employee's templates, after asking), its terminal
// group, the enrolment and deletion of fingerprints and the deletion of the facial template, and
// the badge: the credential letter or a new badge number by global setting 343. The employee save
// gives out and registers the number (the server's next one when it changed, so that two
// administrators never give the same); the templates of a removed number go once it is saved.
class EditEmpGafeteBiometrico final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kGlobalTipoGafete = 343;

    explicit EditEmpGafeteBiometrico(DmRecursos &dm, QWidget *parent = nullptr);

    QLineEdit *tarjeta() const { return m_tarjeta; }
    QPushButton *asignarBio() const { return m_asignarBio; }
    QPushButton *borrarBio() const { return m_borrarBio; }
    QPushButton *enrolar() const { return m_enrolar; }
    QPushButton *borrarHuellas() const { return m_borrarHuellas; }
    QPushButton *borrarFacial() const { return m_borrarFacial; }
    QPushButton *generarGafete() const { return m_generar; }
    QLabel *cantidad() const { return m_cantidad; }
    QCheckBox *facial() const { return m_facial; }
    QWidget *grupo() const { return m_grupo; }
    QWidget *credencial() const { return m_credencial; }

    // The leaving of the card number's box.
    void salioTarjeta();
    // The card number as it is stored: without leading zeros.
    static QString numeroTarjeta(const QString &texto);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool antesDeGrabar() override;
    void despuesDeGrabar() override;
    void calculaTextos(const Field *campo) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configuraControles();
    void habilitaBotonesHuella();
    void refrescaHuellas();
    void asignaBio();
    void borraBio();
    void enrola();
    void borraHuellas();
    void borraFacial();
    void generaGafete();
    bool derecho(int bit) const;
    int numeroEmpleado() const;
    int idBio() const;
    QString grupoAsignado() const;

    QLineEdit *m_tarjeta;
    QLabel *m_etiquetaId;
    QWidget *m_idBio;
    QLabel *m_etiquetaGrupo;
    QWidget *m_grupo;
    QPushButton *m_asignarBio;
    QPushButton *m_borrarBio;
    QGroupBox *m_huellas;
    QLabel *m_etiquetaCantidad;
    QLabel *m_cantidad;
    QPushButton *m_enrolar;
    QPushButton *m_borrarHuellas;
    QCheckBox *m_facial;
    QPushButton *m_borrarFacial;
    QWidget *m_credencial;
    QWidget *m_gafete;
    QPushButton *m_generar;
    int m_cuenta = 0;
    // The registration the server holds, and templates of a removed number to delete at the save.
    int m_idGuardado = 0;
    QString m_grupoGuardado;
    bool m_borraPlantillas = false;
};

void abreEditGafeteBiometrico(DmRecursos &dm, int indice);

} // namespace cardo
