#pragma once

#include "sistema/dm_sistema.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace cardo {

// The text of a result of the fingerprint reader's library; codes outside its table read
// "Error desconocido! (Numero =<code>)".
QString textoResultadoLector(int codigo);

// What the enrolment does with the fingerprint reader: each call gives the library's result, a
// negative one an error code of textoResultadoLector. A biometric number names a person in the
// reader's own template file, a finger number (1 to 10) one of his prints.
class LectorBiometrico : public DmSistema::LectorHuellas
{
public:
    // 0 once the reader works on the template file.
    virtual int abre(const QString &baseDatos) = 0;
    virtual void cierra() = 0;
    // The templates in the reader's file.
    virtual int cuentaPlantillas() = 0;
    // 0 when the reader holds that finger, negative when it does not.
    int revisaDedo(int idBiometrico, int indice) override = 0;
    // Three captures follow, each a frame taken while a finger rests on the sensor.
    virtual int iniciaEnrolamiento() = 0;
    virtual int captura() = 0;
    // Negative without a finger on the last frame, else how well it rests there.
    virtual int midaDedo() = 0;
    virtual int tomaImagen() = 0;
    // The last frame becomes capture 1, 2 or 3.
    virtual int enrolaCaptura(int numero) = 0;
    // The template of the three captures goes to the reader's file under the person's finger.
    virtual int terminaEnrolamiento(int idBiometrico, int indice) = 0;
    // The template of a finger in the reader's file, written to a template file.
    virtual int plantillaDeArchivoLocal(int idBiometrico, int indice) = 0;
    virtual int guardaPlantilla(const QString &archivo) = 0;
    // A template file read and added to the reader's file under the person's finger.
    virtual int leePlantilla(const QString &archivo) = 0;
    virtual int enrolaPlantilla(int idBiometrico, int indice) = 0;

    // The template file of the next enrolaPlantilla (set by DmSistema::cargaHuellas through the file's
    // name): an Error with the library's text unless reading and adding it both succeeded.
    void cargaPlantilla(const QString &archivo) final;
};

// The reader's library loaded from an absolute path: its fourteen functions, each resolved by
// name (the library may hold more), and the buffers they share.
class BibliotecaLector final : public LectorBiometrico
{
public:
    static constexpr int kBytesPlantilla = 5616;
    static constexpr int kBytesImagen = 65540;

    // The library at the path, or nothing and *motivo saying why: no path, a relative one, no such
    // file, a file that others than its owner may write, a library that does not load or lacks a
    // function. A loaded library stays loaded until the program ends.
    static std::unique_ptr<BibliotecaLector> carga(const QString &ruta, QString *motivo);
    ~BibliotecaLector() override;

    int abre(const QString &baseDatos) override;
    void cierra() override;
    int cuentaPlantillas() override;
    int revisaDedo(int idBiometrico, int indice) override;
    int iniciaEnrolamiento() override;
    int captura() override;
    int midaDedo() override;
    int tomaImagen() override;
    int enrolaCaptura(int numero) override;
    int terminaEnrolamiento(int idBiometrico, int indice) override;
    int plantillaDeArchivoLocal(int idBiometrico, int indice) override;
    int guardaPlantilla(const QString &archivo) override;
    int leePlantilla(const QString &archivo) override;
    int enrolaPlantilla(int idBiometrico, int indice) override;

private:
    struct Funciones;

    BibliotecaLector();
    std::unique_ptr<Funciones> m_funciones;
    QByteArray m_plantilla;
    QByteArray m_imagen;
};

} // namespace cardo
