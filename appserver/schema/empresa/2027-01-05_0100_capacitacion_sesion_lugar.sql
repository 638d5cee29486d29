-- The place and the comments of a training group, typed in its dialog.
ALTER TABLE SESION ADD COLUMN SE_LUGAR VARCHAR(50);
ALTER TABLE SESION ADD COLUMN SE_COMENTA VARCHAR(50);
