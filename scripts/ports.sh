# Ports of the private servers (read by scripts/db and scripts/cluster). They lie below the
# ports the kernel hands out to outgoing connections (net.ipv4.ip_local_port_range): there a
# connection of any program may hold one, which a try to connect does not see, and a server
# could not bind it. Below that range only a listening server holds a port.

# The first port of the kernel's range for outgoing connections.
outgoing_ports_from() {
  local low
  low="$(awk '{ print $1 }' /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true)"
  [[ "$low" =~ ^[0-9]+$ ]] && [ "$low" -gt 12000 ] || low=32768
  echo "$low"
}

# A first port to look from, at random: servers started at once look apart.
random_port() { echo $((10000 + RANDOM % ($(outgoing_ports_from) - 11000))); }

# The first port from FROM up, below the kernel's range, on which nothing listens.
free_port() {
  local p
  for p in $(seq "$1" $(($(outgoing_ports_from) - 1))); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}
