/*
 * These tests run UdpSocket over real loopback traffic, with UdpPeer as the other end where one is
 * needed. They cover a full exchange, then the ways a receive ends without data: its time limit, a
 * cancel from another thread, and a socket that failed to open. Peer timeouts are in milliseconds,
 * UdpSocket's in seconds.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/device/UdpPeer.h"
#include "engine/device/UdpSocket.h"

namespace {
using engine::UdpSocket;
using Status = engine::UdpSocket::ReceiveStatus;

TEST(UdpSocket, SendsAndReceivesWithTheSendersAddress) {
    UdpPeer peer;
    ASSERT_TRUE(peer.bound);
    UdpSocket socket;
    ASSERT_TRUE(socket.Open({"0.0.0.0", 0}));
    const UdpSocket::Endpoint target = socket.SendTo("localhost", peer.port, {1, 2, 3});
    EXPECT_EQ(target, (UdpSocket::Endpoint{"127.0.0.1", peer.port}));

    auto got = peer.Receive(5'000);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data, (std::vector<std::uint8_t>{1, 2, 3}));
    peer.SendTo(got->from, {9, 8, 7, 6, 5});

    // Five bytes were sent and four are asked for, so the last one, 5, is dropped.
    const UdpSocket::Datagram answer = socket.Receive(4, 5.0);
    EXPECT_EQ(answer.status, Status::Received);
    EXPECT_EQ(answer.data, (std::vector<std::uint8_t>{9, 8, 7, 6})) << "cut to the size asked for";
    EXPECT_EQ(answer.sender, target);
}

TEST(UdpSocket, ReceiveEndsAtItsTimeLimit) {
    UdpSocket socket;
    ASSERT_TRUE(socket.Open({"127.0.0.1", 0}));
    EXPECT_EQ(socket.Receive(48, 0.05).status, Status::TimedOut);
}

TEST(UdpSocket, CancelEndsAPendingReceiveFromAnotherThread) {
    UdpSocket socket;
    ASSERT_TRUE(socket.Open({"127.0.0.1", 0}));
    // Starts as a value the test does not expect, so the final check proves that the thread stored
    // its result.
    Status status = Status::Received;
    // A cancel that did not wake the receive would hang here past the test's limit.
    std::thread receiver([&] { status = socket.Receive(48, 3'600).status; });
    // This may run before the thread has entered Receive, so a cancel must also end a receive that
    // starts after it.
    socket.Cancel();
    receiver.join();
    EXPECT_EQ(status, Status::Cancelled);
    EXPECT_TRUE(socket.SendTo("127.0.0.1", 9, {0}).address.empty()) << "a cancelled socket sends nothing";
}

TEST(UdpSocket, BindingABusyPortOrABadAddressFails) {
    UdpPeer peer;
    UdpSocket socket;
    // The peer still holds this port on the same address.
    EXPECT_FALSE(socket.Open({"127.0.0.1", peer.port}));
    EXPECT_FALSE(socket.isOpen());
    EXPECT_FALSE(socket.Open({"localhost", 0})) << "the local address is numeric";
    EXPECT_EQ(socket.Receive(48, 0.01).status, Status::Failed);
}

}  // namespace
