-- The address (IP or computer name) and the notes of a device, typed in its dialog.
ALTER TABLE DISPOSIT ADD COLUMN DI_IP VARCHAR(50);
ALTER TABLE DISPOSIT ADD COLUMN DI_NOTA TEXT;
