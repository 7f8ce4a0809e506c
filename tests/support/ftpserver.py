#!/usr/bin/env python3
"""A real FTP server for the update tests: serves one folder on 127.0.0.1.

Usage: ftpserver.py FOLDER
Prints the port it listens on (a free one chosen by the system) on the first line of its
output, then serves until it is stopped. Accounts: anonymous (read only) and the user "maker"
with the password "s3cret-pw" (read only).
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    folder = sys.argv[1]
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(folder)
    authorizer.add_user("maker", "s3cret-pw", folder, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "Wordlark test server ready."
    handler.auth_failed_timeout = 0.1
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
