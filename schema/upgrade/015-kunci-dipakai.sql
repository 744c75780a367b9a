-- A writer's reference to a lease's row inside its transaction: on a cluster a save and a
-- posting run that starts at the same moment on another node conflict at COMMIT.
CREATE TABLE IF NOT EXISTS qoSYLockPakai (
  IdLockPakai  BIGINT       NOT NULL AUTO_INCREMENT,
  NamaLock     VARCHAR(100) NOT NULL,
  PRIMARY KEY (IdLockPakai),
  KEY NamaLock (NamaLock),
  CONSTRAINT FK_qoSYLockPakai_Lock FOREIGN KEY (NamaLock) REFERENCES qoSYLock (NamaLock) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
